#pragma once

#include <QListWidget>
#include <QStringList>

namespace forms {

// The files of a folder that match a pattern such as "*.jpg" (several may be joined
// with ';'); matching ignores case. Sorted like DirList; hidden files are left out.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // False, and nothing changed, when the folder does not exist or cannot be read.
    bool SetPath(const QString& path);
    QString Pattern() const { return pattern_; }
    void SetPattern(const QString& pattern);
    void Refresh();

    int ListCount() const { return count(); }
    QString List(int index) const;  // empty beyond the ends
    // The name (without folder) of the chosen file; empty when none is chosen.
    QString FileName() const;

signals:
    // A file was chosen: by a click (also on the chosen one again), the keys or code.
    void fileClicked(const QString& fileName);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void Fill();

    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

// The names of a folder's files matching pattern, in FileList's order.
QStringList MatchingFiles(const QString& folder, const QString& pattern);

}  // namespace forms
