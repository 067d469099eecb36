#include "journal/frmLog.h"

#include "forms/AfterFirstPaint.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/MsgBox.h"
#include "forms/ScreenPlace.h"
#include "forms/Twips.h"
#include "journal/core/ExportJournal.h"
#include "teststore/Journal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace journal {

namespace {

EntryListView* MakeList(QWidget* parent, const char* name, const EntryRows* rows)
{
    auto* list = new EntryListView(rows, parent);
    list->setObjectName(QLatin1String(name));
    forms::Place(list, 60, 420, 6615, 5325);
    return list;
}

}  // namespace

frmLog::frmLog(const QString& programFolder, QWidget* parent, SpreadsheetFactory spreadsheet)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(programFolder),
      spreadsheet_(std::move(spreadsheet))
{
    forms::CentreWhenShown(this);
    setObjectName(QStringLiteral("frmLog"));
    setWindowTitle(QStringLiteral("Журнал"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Выборка:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(forms::Font(forms::SansSerif, 12, true));
    forms::Place(Label1, 60, 60, 1275, 315);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    {
        // No view is chosen until the load chooses view 0, which then switches to it.
        const QSignalBlocker quiet(Combo1);
        Combo1->addItems({QStringLiteral("Весь журнал"), QStringLiteral("Только результаты тестирования"),
                          QStringLiteral("Только действия пользователей")});
        Combo1->setCurrentIndex(-1);
    }
    forms::Place(Combo1, 1320, 60, 4935, 315);

    Command2 = new QPushButton(QStringLiteral("-"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(forms::Font(forms::CourierNew, 9.75));
    forms::Place(Command2, 6360, 60, 315, 315);

    List1 = MakeList(this, "List1", &entries_);
    List2 = MakeList(this, "List2", &results_);
    List3 = MakeList(this, "List3", &actions_);
    List2->hide();
    List3->hide();

    Command1 = new QPushButton(QStringLiteral("Назад"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    forms::Place(Command1, 60, 5820, 1875, 315);

    Command3 = new QPushButton(QStringLiteral("Экспорт в Excel"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setAutoDefault(false);
    Command3->setEnabled(false);
    forms::Place(Command3, 1920, 5820, 1875, 315);

    Check1 = new QCheckBox(QStringLiteral("Постоянно обновлять"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // The box stands to the right of its caption.
    Check1->setLayoutDirection(Qt::RightToLeft);
    forms::Place(Check1, 4500, 5820, 2175, 315);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmLog::SwitchJournalView);
    connect(Command2, &QPushButton::clicked, this, &frmLog::ClearJournal);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &frmLog::ExportJournal);
    connect(Timer1, &QTimer::timeout, this, &frmLog::RefreshJournal);

    // The size is the client area's: the lists and the bottom row fill it up to 90 twips
    // from its edges, so no title bar fits in it.
    setFixedSize(forms::Px(6765), forms::Px(6225));

    LoadJournal();
    Timer1->start();
}

frmLog::~frmLog() = default;

EntryListView* frmLog::ListOf(int view) const
{
    switch (view) {
        case 1:
            return List2;
        case 2:
            return List3;
        default:
            return List1;
    }
}

QStringList frmLog::ViewEntries(int view) const
{
    switch (view) {
        case 1:
            return results_.Texts();
        case 2:
            return actions_.Texts();
        default:
            return entries_.Texts();
    }
}

bool frmLog::ReadAndScan(ResultRule rule)
{
    // A journal that is missing (no run has written yet) or cannot be read gives empty
    // views and no message: the refresh would repeat one every 3 seconds. One too large
    // to show is told of, by the caller, when it is found so.
    teststore::JournalReader::Update update = reader_.Read(programFolder_);
    const auto changed = [](EntryListView* list, qsizetype first) {
        if (first != EntryRows::NoChange)
            list->RowsChanged(int(std::min<qsizetype>(first, std::numeric_limits<int>::max())));
    };
    changed(List1, entries_.ReplaceEntries(update.keep, std::move(update.tail)));
    const JournalViewTracker::Changes changes = tracker_.Update(entries_.Entries(), update.keep, rule);
    changed(List2, changes.results);
    changed(List3, changes.actions);
    // Each view opens scrolled to its newest entry.
    for (int view = 0; view < 3; ++view)
        ListOf(view)->SelectLastRow();
    const bool found = update.tooLarge && !tooLarge_;
    tooLarge_ = update.tooLarge;
    return found;
}

void frmLog::TellTooLarge()
{
    forms::MsgBox(QStringLiteral("Журнал %1 слишком велик, чтобы его показать (больше %2 МБ). Его можно очистить "
                                 "кнопкой \"-\".")
                      .arg(QDir::toNativeSeparators(teststore::JournalPath(programFolder_)))
                      .arg(teststore::MaxJournalBytes >> 20),
                  forms::OkOnly + forms::Exclamation);
}

void frmLog::LoadJournal()
{
    reader_.Forget();
    tooLarge_ = false;
    // Told once the window is on the screen, over the views it leaves empty and the
    // button that clears it.
    if (ReadAndScan(ResultRule::ByTimeLine))
        forms::AfterFirstPaint(this, [this] { TellTooLarge(); });
    Combo1->setCurrentIndex(0);
}

void frmLog::RefreshJournal()
{
    if (!Check1->isChecked())
        return;
    // Told when the journal has grown past the bound since the last read, not at every
    // tick while it stays so: the window cannot show it, and a box every 3 seconds
    // would keep the author from clearing it.
    if (ReadAndScan(ResultRule::ByScoreLine))
        TellTooLarge();
}

void frmLog::SwitchJournalView(int view)
{
    if (view < 0 || view > 2)
        return;
    for (int v = 0; v < 3; ++v)
        ListOf(v)->setVisible(v == view);
    Command3->setEnabled(view == 1);
    // A list filled while hidden is scrolled to its selected entry once it shows.
    ListOf(view)->ScrollToRow(ListOf(view)->CurrentRow());
}

void frmLog::ClearJournal()
{
    if (forms::MsgBox(QStringLiteral("Вы уверены, что хотите очистить журнал?"), forms::YesNo,
                      QStringLiteral("Очистка журнала.")) != forms::Yes)
        return;
    if (!teststore::ClearJournalFile(programFolder_)) {
        // The lists keep showing what the file still holds.
        forms::MsgBox(QStringLiteral("Не удалось очистить журнал %1.")
                          .arg(QDir::toNativeSeparators(teststore::JournalPath(programFolder_))),
                      forms::Critical);
        return;
    }
    entries_.Clear();
    tracker_.Clear();
    for (int view = 0; view < 3; ++view)
        ListOf(view)->RowsChanged(0);
    reader_.Forget();
    tooLarge_ = false;
}

void frmLog::ExportJournal()
{
    std::unique_ptr<Spreadsheet> sheet = spreadsheet_ ? spreadsheet_() : nullptr;
    if (!sheet) {
        forms::MsgBox(QStringLiteral("Excel не установлен!"), forms::OkOnly + forms::Critical);
        return;
    }
    // The program may go away right after it was started (a build without windows
    // does): the author then learns where the results were written.
    sheet->SetLateFailureReport([](const QString& why) { forms::MsgBox(why, forms::OkOnly + forms::Exclamation); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportedRows rows;
    const bool exported = ExportView(results_, *sheet, &rows);
    QApplication::restoreOverrideCursor();
    if (!exported) {
        const QString why = sheet->ErrorText();
        forms::MsgBox(
            why.isEmpty() ? QStringLiteral("Не удалось передать результаты в программу электронных таблиц.") : why,
            forms::OkOnly + forms::Critical);
    } else if (rows.written < rows.records) {
        forms::MsgBox(QStringLiteral("Результатов больше, чем помещается на лист таблицы: в таблицу переданы первые "
                                     "%1 из %2.")
                          .arg(rows.written)
                          .arg(rows.records),
                      forms::OkOnly + forms::Exclamation);
    }
}

void frmLog::done(int result)
{
    // The window is unloaded: no tick reads the journal any more.
    Timer1->stop();
    QDialog::done(result);
}

}  // namespace journal
