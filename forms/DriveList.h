#pragma once

#include <QComboBox>
#include <QStringList>

namespace forms {

// The drives of the machine as a drop-down list. A drive is a mount point; "/" stands
// for the system drive and comes first, the others follow by path.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The chosen drive's root path, e.g. "/" or "/media/usb".
    QString Drive() const;
    // Chooses the drive that holds path (a root or any path below one). False, and
    // the choice unchanged, when no listed drive holds it.
    bool SetDrive(const QString& path);
    // Reads the mount points again, keeping the choice when it is still there.
    void Refresh();

signals:
    // Only on a real change, by the user or by code.
    void driveChanged(const QString& root);
};

// The mount points shown as drives, "/" first.
QStringList DriveRoots();

}  // namespace forms
