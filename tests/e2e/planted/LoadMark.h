#pragma once

// Included once by each planted plugin: the moment the dynamic loader maps the plugin's
// file, before Qt asks it for anything, it leaves "<its file>.loaded" beside itself.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

__attribute__((constructor)) void LeaveLoadMark()
{
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&LeaveLoadMark), &self) == 0 || self.dli_fname == nullptr)
        return;
    const std::string mark = std::string(self.dli_fname) + ".loaded";
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

}  // namespace
