#include "forms/FileList.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "forms/DirList.h"

namespace forms {

QStringList MatchingFiles(const QString& folder, const QString& pattern)
{
    if (!IsReadableFolder(folder))
        return {};
    QStringList filters;
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        // "*.*" meant every file, also those without a dot.
        filters << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    // Without QDir::CaseSensitive the name filters ignore case.
    return QDir(folder).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit fileClicked(FileName());
    });
}

bool FileList::SetPath(const QString& path)
{
    if (!IsReadableFolder(path))
        return false;
    path_ = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Fill();
    return true;
}

void FileList::SetPattern(const QString& pattern)
{
    pattern_ = pattern;
    Fill();
}

void FileList::Refresh()
{
    Fill();
}

QString FileList::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

QString FileList::FileName() const
{
    const QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

void FileList::Fill()
{
    // Refilling chooses nothing, so it clicks nothing.
    const QSignalBlocker blocker(this);
    clear();
    if (!path_.isEmpty())
        addItems(MatchingFiles(path_, pattern_));
    setCurrentRow(-1);
}

void FileList::focusInEvent(QFocusEvent* e)
{
    // Item views make the first item current when they get the focus; here that would
    // click a file the user never chose.
    const bool hadCurrent = currentRow() >= 0;
    const QSignalBlocker blocker(this);
    QListWidget::focusInEvent(e);
    if (!hadCurrent)
        setCurrentRow(-1);
}

void FileList::mousePressEvent(QMouseEvent* e)
{
    const int before = currentRow();
    QListWidget::mousePressEvent(e);
    // A click on the file already chosen clicks it again (no row change reports it).
    const QListWidgetItem* hit = itemAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && before >= 0 && hit && row(hit) == before && currentRow() == before)
        emit fileClicked(FileName());
}

}  // namespace forms
