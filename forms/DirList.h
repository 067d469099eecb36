#pragma once

#include <QListWidget>
#include <QStringList>

namespace forms {

// A folder list that shows the folder's ancestors from the root down to the folder
// itself, then its subfolders. List(i) for 0 <= i < ListCount() is the full path
// of the i-th subfolder; the order is by name, ignoring case, as the locale sorts.
// A double-click or Enter on an entry opens that folder.
class DirList : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // False, and nothing changed, when the folder does not exist or cannot be read.
    bool SetPath(const QString& path);
    // Reads the current folder again.
    void Refresh();

    int ListCount() const { return int(subfolders_.size()); }
    QString List(int index) const;  // empty beyond the ends

signals:
    // Only on a real change, by the user or by code.
    void pathChanged(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Fill();
    void OpenItem(QListWidgetItem* item);

    QString path_;
    QStringList subfolders_;
};

// The full paths of a folder's subfolders in DirList's order: by name, ignoring case,
// locale-aware; no hidden folders, no "." and "..". Empty when it cannot be read.
QStringList SubfolderPaths(const QString& folder);

// Whether a path names a folder that can be listed.
bool IsReadableFolder(const QString& path);

}  // namespace forms
