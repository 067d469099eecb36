#include "base/CodeModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLibrary>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// LeakSanitizer's check at exit crashes in a process that loaded a library through
// /proc/self/fd (GCC 12): the sanitizer builds load the checked path itself.
#if defined(__SANITIZE_ADDRESS__)
#define ZORVIN_LOAD_MODULES_BY_PATH
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVIN_LOAD_MODULES_BY_PATH
#endif
#endif

namespace base {

namespace {

QStringList& TestFolders()
{
    static QStringList folders;
    return folders;
}

QString& ProgramFolderForTests()
{
    static QString folder;
    return folder;
}

// Beside the running program only: a copy of the programs whose module is refused has no
// other place to take one from.
QStringList ModuleFolders()
{
    if (!TestFolders().isEmpty())
        return TestFolders();
    if (!ProgramFolderForTests().isEmpty())
        return {ProgramFolderForTests()};
    return {QCoreApplication::applicationDirPath()};
}

// Who may own a module: the owner of the running program, and root.
bool TrustedOwner(uid_t owner)
{
    if (owner == 0)
        return true;
    struct stat program {};
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationFilePath());
    return ::stat(path.constData(), &program) == 0 && program.st_uid == owner;
}

// The name under which QLibrary loaded each module file, by the file's path. The
// descriptor behind the name stays open, so that the name stays that file's.
QHash<QString, QString>& Loaded()
{
    static QHash<QString, QString> loaded;
    return loaded;
}

// The module at the path loaded, or an empty name.
QString Load(const QString& path)
{
    if (const auto known = Loaded().constFind(path); known != Loaded().cend())
        return *known;
    const QByteArray native = QFile::encodeName(path);
    // Never a link, and never a wait on a FIFO in the module's place.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
        !TrustedOwner(st.st_uid)) {
        ::close(fd);
        return {};
    }
#ifndef ZORVIN_LOAD_MODULES_BY_PATH
    // Loaded through the descriptor: a file put in the checked one's place meanwhile
    // is not the one loaded.
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
#else
    const QString name = path;
#endif
    QLibrary library(name);
    if (!library.load()) {
        ::close(fd);
        return {};
    }
    Loaded().insert(path, name);
    return name;
}

}  // namespace

QFunctionPointer ModuleFunction(const QString& fileName, const char* function)
{
    for (const QString& folder : ModuleFolders()) {
        const QString name = Load(folder + u'/' + fileName);
        if (!name.isEmpty())
            return QLibrary(name).resolve(function);
    }
    return nullptr;
}

void SetModuleFoldersForTests(const QStringList& folders)
{
    TestFolders() = folders;
}

void SetProgramModuleFolderForTests(const QString& folder)
{
    ProgramFolderForTests() = folder;
}

}  // namespace base
