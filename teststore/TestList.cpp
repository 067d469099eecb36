#include "teststore/TestList.h"

#include "base/FolderDescriptor.h"

#include <QCollator>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace teststore {

namespace {

bool IsFolderItself(DIR* dir, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN)
        return false;  // a link, a file or a special file
    struct stat st {};
    return ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

QStringList TestList(const QString& programFolder)
{
    QStringList names;
    base::FolderDescriptor program = base::FolderDescriptor::Open(programFolder);
    const int listing = program.IsOpen() ? ::fcntl(program.Fd(), F_DUPFD_CLOEXEC, 0) : -1;
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.') || !IsFolderItself(dir, entry))
            continue;
        QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes)
            continue;
        names.append(std::move(name));
    }
    ::closedir(dir);

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    for (QString& name : names)
        keyed.emplace_back(collator.sortKey(name.toLower()), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : a.second < b.second;  // one order also for names the locale finds equal
    });
    names.clear();
    for (auto& [key, name] : keyed)
        names.append(std::move(name));
    return names;
}

QString TestFolderPath(const QString& programFolder, const QString& testName)
{
    return programFolder + u'/' + testName;
}

}  // namespace teststore
