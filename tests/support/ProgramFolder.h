#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh, empty program folder for one test, removed with it.
class ProgramFolder {
public:
    ProgramFolder();

    bool IsValid() const { return dir_.isValid(); }
    QString Path() const { return dir_.path(); }
    // Path() + "/" + relative
    QString File(const QString& relative) const;
    // Creates a subfolder (and its parents); returns its path, empty on failure.
    QString MakeFolder(const QString& relative) const;
    // Writes bytes to a file below the folder, creating its folders; false on failure.
    bool WriteFile(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
