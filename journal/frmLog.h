#pragma once

#include "journal/EntryListView.h"
#include "journal/core/EntryRows.h"
#include "journal/core/JournalViews.h"
#include "journal/core/Spreadsheet.h"
#include "teststore/Journal.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace journal {

// "Журнал": the editor's modal view of the journal in three views (all entries, the
// result records, the user-action records), refreshed every 3000 ms on request,
// cleared on request, and its results exported to a spreadsheet. It never writes a
// record. One window per opening: construct, exec(), destroy.
class frmLog : public QDialog {
    Q_OBJECT
public:
    explicit frmLog(const QString& programFolder, QWidget* parent = nullptr,
                    SpreadsheetFactory spreadsheet = InstalledSpreadsheet());
    ~frmLog() override;

    // The window's load: reads the journal, fills the three views, shows view 0.
    void LoadJournal();
    // Timer1: re-reads the journal while "Постоянно обновлять" is ticked.
    void RefreshJournal();
    // Shows the list of the view (0, 1 or 2); the export only in view 1.
    void SwitchJournalView(int view);
    void ClearJournal();
    void ExportJournal();

    // The entries a view holds (0, 1 or 2).
    QStringList ViewEntries(int view) const;

    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command2;
    EntryListView* List1;
    EntryListView* List2;
    EntryListView* List3;
    QPushButton* Command1;
    QPushButton* Command3;
    QCheckBox* Check1;
    QTimer* Timer1;

public slots:
    void done(int result) override;

private:
    EntryListView* ListOf(int view) const;
    // Reads and fills the views; true when the journal is too large to show and was
    // not so at the read before.
    bool ReadAndScan(ResultRule rule);
    void TellTooLarge();

    QString programFolder_;
    SpreadsheetFactory spreadsheet_;
    // A refresh reads only what the runner appended and looks again only at the blocks
    // near it, so a tick costs the same whatever the size of the journal.
    teststore::JournalReader reader_;
    JournalViewTracker tracker_;
    // The rows of the three views: every entry, then blocks of them by their first.
    EntryRows entries_;
    EntryRows results_{&entries_, &tracker_.ResultStarts(), JournalViewTracker::ResultLength};
    EntryRows actions_{&entries_, &tracker_.ActionStarts(), JournalViewTracker::ActionLength};
    bool tooLarge_ = false;  // the last read found the journal too large to show
};

}  // namespace journal
