#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "run/frmMain.h"
#include "tests/run/RunCases.h"
#include "tests/support/EndRecorder.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/ProgramFolder.h"
#include "teststore/QuestionTable.h"
#include "teststore/TestFolder.h"

namespace runtest {

// tst.tzv of a knowledge test with the bands of a new test.
QStringList KnowledgeGrading();

// Saves a picture of one colour in the given format; returns its path.
QString DrawPicture(const QString& folder, const QString& name, QSize size, QColor color, const char* format = "BMP");

// Activates a window and waits until the application has it as its active window too
// (the window system tells the window a little before).
bool Activate(QWidget* window);

// One field of every row of the wrong-answer record, in answering order (what one of the
// record's lists held).
QStringList WrongColumn(const run::WrongAnswerRecord& record, QString run::WrongAnswer::*field);

// Journal lines, CR LF taken off.
QStringList JournalLines(const QString& programFolder);

// The recovery file of the program folder: written line by line (each ended by CR LF, in
// Windows-1251), and read back; no lines when it is missing.
bool WriteRecovery(const QString& programFolder, const QStringList& lines);
QStringList RecoveryLines(const QString& programFolder);

// One runner with its program folder, message boxes and program end recorded, on a clock
// of the test's own: no second passes unless the test ticks it.
class Runner {
public:
    Runner();
    ~Runner();

    // Writes a test folder (with a drawn background unless noBackground).
    void AddTest(const QString& name, const QStringList& settings, const QList<teststore::QuestionRecord>& questions,
                 const QStringList& lstTst = KnowledgeGrading(), bool noBackground = false);
    // Media sources outside the program folder.
    QString Source(const QString& name) const { return sources_.filePath(name); }
    QString SourceFolder() const { return sources_.path(); }

    // Loads the run window (the test choice shows).
    run::frmMain& Load(run::frmMain::ControlsBuild build = run::frmMain::ControlsBuild::Now);
    // Loads (when not yet), types the name, picks the test and presses "ОК".
    bool Pick(const QString& testee, const QString& testName);
    // Pick, then waits for the first question on the active run window.
    bool Start(const QString& testee, const QString& testName);

    // Marks variant i (0-based) as a testee does: onto the label, then a click.
    void ClickVariant(int i);
    // The answer button of the look in use.
    void Answer();
    void TypeAnswer(const QString& text);

    run::frmMain& Main() { return *main_; }
    base::ManualClock clock;
    testsupport::ProgramFolder folder;
    testsupport::MsgBoxQueue boxes;
    testsupport::EndRecorder ends;

private:
    QTemporaryDir sources_;
    std::unique_ptr<run::frmMain> main_;
};

}  // namespace runtest
