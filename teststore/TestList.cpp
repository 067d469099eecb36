/*
 * Builds the list of tests from the subfolders of the program folder. The folder is opened once,
 * and its entries are listed and examined through that one descriptor. Names that pass are then
 * sorted by precomputed collation keys and returned.
 */
#include "teststore/TestList.h"

#include "base/FolderDescriptor.h"

#include <QCollator>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace teststore {

QStringList TestList(const QString& programFolder)
{
    QStringList names;
    const base::FolderDescriptor program = base::FolderDescriptor::Open(programFolder);
    for (const QByteArray& bytes : program.Names()) {
        // A folder in its own right: no link (also to a folder), no file, no hidden entry.
        struct stat st {};
        // The entry is looked up relative to the open descriptor, and one that vanished since the
        // listing makes fstatat fail and is skipped.
        if (bytes.startsWith('.') || ::fstatat(program.Fd(), bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(st.st_mode))
            continue;
        QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes)
            continue;
        names.append(std::move(name));
    }

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    // The name is moved only inside emplace_back, after its key has been computed.
    for (QString& name : names)
        keyed.emplace_back(collator.sortKey(name.toLower()), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        // "Test" and "test" get equal keys, so code units decide: "Test" comes first.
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
