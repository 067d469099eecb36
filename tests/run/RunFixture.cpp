/*
 * Drives a whole runner the way a testee would: test folders are written first, then the run
 * window is loaded, a test is picked and questions are answered by mouse and key events. Pick
 * loads the window when none exists yet, while ClickVariant, Answer and TypeAnswer use it
 * unchecked and so need Load or Start before them. The journal and recovery helpers work on the
 * files of the program folder directly, past the window.
 */
#include "tests/run/RunFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/Label.h"
#include "forms/Shape.h"
#include "run/core/RecoveryFile.h"
#include "run/frmChoice.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/Pictures.h"
#include "tests/support/TypeText.h"
#include "teststore/Cp1251.h"
#include "teststore/GradingLines.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

namespace runtest {

QStringList KnowledgeGrading()
{
    // The bands run from highest to lowest and cover 0 to 100 without a gap: one ends at 15, the
    // next begins at 16.
    return {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
}

QString DrawPicture(const QString& folder, const QString& name, QSize size, QColor color, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder + u'/' + name;
    if (!testsupport::SavePicture(image, path, format))
        return QString();
    return path;
}

bool Activate(QWidget* window)
{
    // Comparing with window->window() lets a child widget be passed as well.
    return testsupport::ActivateWindow(window) &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, 5000);
}

QStringList WrongColumn(const run::WrongAnswerRecord& record, QString run::WrongAnswer::*field)
{
    QStringList column;
    for (const run::WrongAnswer& row : record)
        column.append(row.*field);
    return column;
}

QStringList JournalLines(const QString& programFolder)
{
    QFile f(programFolder + QStringLiteral("/log.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = teststore::FromCp1251(f.readAll());
    // Without this the split would add an empty last line: "a\r\nb\r\n" must give two lines, not
    // three.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    // Splitting an empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList{} : text.split(QStringLiteral("\r\n"));
}

bool WriteRecovery(const QString& programFolder, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += teststore::ToCp1251(line) + "\r\n";
    QFile f(programFolder + QStringLiteral("/save.szv"));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList RecoveryLines(const QString& programFolder)
{
    QStringList lines;
    run::ReadRecoveryFile(programFolder, lines);
    return lines;
}

Runner::Runner() = default;

Runner::~Runner()
{
    // The window goes first, while the clock, folder and recorders still exist.
    main_.reset();
}

void Runner::AddTest(const QString& name, const QStringList& settings,
                     const QList<teststore::QuestionRecord>& questions, const QStringList& lstTst, bool noBackground)
{
    teststore::TestData data;
    data.List8 = settings;
    for (const auto& q : questions)
        data.table.AppendRow(q);
    data.lstTst = lstTst;
    const QString background =
        noBackground ? QString() : DrawPicture(sources_.path(), name + QStringLiteral("-back.bmp"), {64, 48}, Qt::cyan);
    const teststore::SaveReport report =
        teststore::WriteTestFolder(teststore::TestFolderPath(folder.Path(), name), data, background);
    // A failure is recorded but leaves only this method; the calling test runs on.
    QVERIFY2(report.Ok(), qPrintable(name));
}

run::frmMain& Runner::Load(run::frmMain::ControlsBuild build)
{
    // A second call replaces the window, so references from an earlier Load no longer hold.
    main_ = std::make_unique<run::frmMain>(folder.Path(), nullptr, build);
    main_->Load();
    return *main_;
}

bool Runner::Pick(const QString& testee, const QString& testName)
{
    run::frmMain& m = main_ ? *main_ : Load();
    run::frmChoice* choice = m.Choice();
    if (!Activate(choice))
        return false;
    testsupport::TypeText(choice->Text1, testee);
    const int index = choice->Combo1->findText(testName);
    if (index < 0)
        return false;
    choice->Combo1->setCurrentIndex(index);
    // True means only that "ОК" was pressed; the choice may still refuse the name or the test.
    QTest::mouseClick(choice->Command1, Qt::LeftButton);
    return true;
}

bool Runner::Start(const QString& testee, const QString& testName)
{
    if (!Pick(testee, testName))
        return false;
    run::frmMain& m = *main_;
    // The first question is on screen once the one-shot start has run.
    if (!QTest::qWaitFor([&] { return m.isVisible() && !m.Timer1->isActive(); }, 10000))
        return false;
    return Activate(&m);
}

void Runner::ClickVariant(int i)
{
    forms::Label* v = main_->Vari[i];
    QTest::mouseMove(v, QPoint(4, 4));
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
}

void Runner::Answer()
{
    // A button in a hidden window counts as not visible, so the run window must be on screen
    // before this choice means anything.
    if (main_->Command1->isVisible())
        QTest::mouseClick(main_->Command1, Qt::LeftButton);
    else
        QTest::mouseClick(main_->Label3, Qt::LeftButton);
}

void Runner::TypeAnswer(const QString& text)
{
    // The click below also confirms the answer, so no call of Answer follows.
    main_->txtKeybText->setFocus();
    testsupport::TypeText(main_->txtKeybText, text);
    QTest::mouseClick(main_->lblKeybOK, Qt::LeftButton);
}

}  // namespace runtest
