#pragma once

// Work run in forked child processes of a test: appenders that race each other, and the
// accounts of several testees in one program folder (fork, then the ids dropped, as
// root; no account needs to exist). Header only, so that the tests of the Qt-Core
// libraries use it without the window layer.

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstddef>

#include <functional>
#include <vector>

namespace testsupport {

// Who a child runs as. Empty ids keep the test's own.
struct ChildAccount {
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
    std::vector<gid_t> groups;  // supplementary groups
    mode_t umask = 022;
    // The kernel's fs.protected_regular refuses an O_CREAT open of another account's
    // file in a sticky shared folder. Where it is switched off, the child gets the same
    // refusal, stricter, from a filter: every open with O_CREAT but without O_EXCL fails
    // with EACCES, as the kernel's does.
    bool refuseSharedCreate = false;
};

inline bool RefuseNonExclusiveCreate()
{
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    // The flags of openat(2) are its third argument; their low word holds both bits.
    constexpr unsigned flagsAt = offsetof(seccomp_data, args) + 2 * sizeof(__u64);
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 0, 6),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsAt),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 0, 2),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_EXCL, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Starts `work` in a child; its result (0 to 255) is the child's exit code. A child that
// cannot take the account exits with 125. The child ends with _exit: nothing of the
// test's own state is torn down twice. -1 when no child could be made.
inline pid_t StartChild(const std::function<int()>& work, const ChildAccount& as = {})
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::umask(as.umask);
    bool ok = true;
    if (as.gid != gid_t(-1))
        ok = ::setgroups(as.groups.size(), as.groups.data()) == 0 && ::setresgid(as.gid, as.gid, as.gid) == 0;
    if (ok && as.uid != uid_t(-1))
        ok = ::setresuid(as.uid, as.uid, as.uid) == 0;
    if (ok && as.refuseSharedCreate)
        ok = RefuseNonExclusiveCreate();
    ::_exit(ok ? work() & 0xff : 125);
}

// The child's exit code once it has ended; -1 when it was killed, or is still running
// after `boundMs` (then it is killed).
inline int WaitChild(pid_t pid, int boundMs = 60000)
{
    if (pid <= 0)
        return -1;
    const int handle = int(::syscall(SYS_pidfd_open, pid, 0));
    if (handle >= 0) {
        pollfd ended{handle, POLLIN, 0};
        int n;
        while ((n = ::poll(&ended, 1, boundMs)) < 0 && errno == EINTR) {
        }
        ::close(handle);
        if (n == 0)
            ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int RunInChild(const std::function<int()>& work, const ChildAccount& as = {})
{
    return WaitChild(StartChild(work, as));
}

}  // namespace testsupport
