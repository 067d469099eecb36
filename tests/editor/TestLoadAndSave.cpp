/*
 * Drives the editor the way an author does: test folders are written to a scratch program folder,
 * opened through the menu, changed in the editor window and saved, then the files on disk are
 * compared with the expected bytes. Message boxes come up inside the clicks, so their answers are
 * queued beforehand and the prompts are read back afterwards. A successful save closes the editor
 * and brings the menu back; a refused one leaves the window open with the typed text, and a failed
 * load ends the program. The helpers at the top build the attachments and the broken openings.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "editor/ForbiddenCharacters.h"
#include "editor/GradingEditor.h"
#include "editor/MultiLineText.h"
#include "editor/QuestionPage.h"
#include "editor/SettingsPage.h"
#include "editor/frmMenu.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/SupportAddresses.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/EndRecorder.h"
#include "tests/support/GiantQuestion.h"
#include "tests/support/ListItems.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"
#include "teststore/CodedText.h"
#include "teststore/TestFileReader.h"
#include "teststore/TestFolder.h"

using namespace editor;
using namespace editortest;
using teststore::FieldPoints;
using teststore::QuestionRecord;
using teststore::TestData;
using testsupport::Items;
using testsupport::ProgramFolder;

namespace {

const QString Saved = QStringLiteral("Тест успешно изменён.");
const QString NotNumeric = QStringLiteral("Значение должно быть числовым.");

// A small picture drawn here, saved in the given format.
QString Picture(const ProgramFolder& folder, const QString& name, const char* format, Qt::GlobalColor color)
{
    // The result is an empty string when the picture could not be saved, so a caller finds a
    // failed attachment by looking for an empty path and needs no separate flag.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.File(name);
    return testsupport::SavePicture(image, path, format) ? path : QString();
}

// Keeps the same contract as Picture: the full path on success, an empty string when the file
// could not be written.
QString Bytes(const ProgramFolder& folder, const QString& name, const QByteArray& bytes)
{
    return folder.WriteFile(name, bytes) ? folder.File(name) : QString();
}

// Every answer type and every kind of attachment, the sources outside the program folder.
struct FullTest {
    // The sources lie in a folder of their own, apart from the one the test is written to, so an
    // attachment found in the test folder afterwards can only be there because the save copied it.
    ProgramFolder media;
    QStringList sources;
    TestData test;

    FullTest()
    {
        // The order matters: sources[i] is attached to question i + 1, and ExpectCopies pairs the
        // copies with the sources by the same index. The capital letters in b.GIF check that the
        // extension is recognised in either case.
        sources = {Picture(media, "a.jpg", "JPEG", Qt::red), Picture(media, "b.GIF", "GIF", Qt::green),
                   Picture(media, "c.bmp", "BMP", Qt::blue), Bytes(media, "d.txt", "Текст к вопросу\r\n"),
                   Bytes(media, "e.wav", "RIFF sound"),      Bytes(media, "f.mp3", "ID3 sound"),
                   Bytes(media, "g.avi", "RIFF video"),      Bytes(media, "h.mpg", "MPEG video")};
        // The second value is the answer type and the third its answer, whose form depends on the
        // type: "135" marks options 1, 3 and 5, "4" a single option, and a list such as
        // 1~2~3~0~0~0~ gives one figure per option. The first row deliberately stores 6 points,
        // the sum of 1, 2 and 3, which a save replaces by the largest of them. The last row has no
        // right option at all.
        QList<QuestionRecord> rows{
            Question("Баллы за метки", "3", "1~2~3~0~0~0~", "6", sources[0]),
            Question("Несколько верных", "1", "135", "2", sources[1]),
            Question("Один верный", "2", "4", "1", sources[2]),
            Question("Баллы за переключатель", "4", "0~5~0~2~0~0~", "5", sources[3]),
            Question("Строка 1\r\nСтрока 2", "5", "0~да~2~Нет, никогда~1~", "2", sources[4]),
            Question("Звук", "2", "1", "1", sources[5]),
            Question("Видео", "2", "2", "1", sources[6]),
            Question("Ни одного верного", "1", "", "3", sources[7]),
        };
        for (const QuestionRecord& q : rows)
            test.table.AppendRow(q);
        // The first value is the number of questions and has to agree with the eight rows above.
        // The values at indexes 6 and 7 tick CheckOf and CheckNAns. The ninth, "tst", is an extra
        // one that survives a plain save but not a pass through the settings.
        test.List8 = {"8", "4", "1", "1", "300", "30", "1", "1", "tst"};
        test.lstTst = KnowledgeGrading();
    }
};

// A failing QCOMPARE in here leaves only this helper. The test is marked as failed, but the caller
// goes on with its next line.
void ExpectCopies(const ProgramFolder& folder, const QString& test, const QStringList& sources)
{
    // Pictures of all three formats are stored under the one extension pzv, while text, sound and
    // video keep their own. Numbering starts at 1, so sources[0] is expected as 1.pzv and
    // sources[7] as 8.mpg.
    const QStringList names{"1.pzv", "2.pzv", "3.pzv", "4.txt", "5.wav", "6.mp3", "7.avi", "8.mpg"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(FileBytes(folder.File(test + "/" + names[i])), FileBytes(sources[i]));
}

// Opens a test through the menu where the load is expected to fail.
void OpenFailing(frmMenu& menu, const QString& name)
{
    // The last click starts the load and its message comes up within that click, so the answer
    // must be in the queue before this is called. The entry is looked up by name, since its
    // position depends on which other tests the menu lists.
    QVERIFY(testsupport::ActivateWindow(&menu));
    Click(menu.Command2);
    QVERIFY(ChooseEntry(menu.Combo1, menu.Combo1->findText(name)));
    Click(menu.Command5);
}

}  // namespace

// Loading a test folder into the editor window and saving it back.
class TestLoadAndSave : public QObject {
    Q_OBJECT
private slots:
    // Saved unchanged, the test comes back byte for byte, every attachment copied
    // under its question's number; reopened, it shows what was saved.
    void roundTrip()
    {
        // The queue and the folders are declared before the menu, so they are destroyed after it
        // and stay usable for as long as a window exists.
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        FullTest full;
        // An empty path here means that an attachment could not be made, and the comparisons
        // further down would then fail for the wrong reason.
        QVERIFY(!full.sources.contains(QString()));
        QVERIFY(WriteTest(folder, "Знания", full.test));
        // A second test in the list gives the later check of the menu's selection something to
        // tell apart; with one entry the right name would be selected anyway.
        QVERIFY(WriteTest(folder, "Другой", TestData{Settings(), {}, KnowledgeGrading()}));
        frmMenu menu(folder.Path());
        menu.show();

        frmMain* ed = OpenThroughMenu(menu, "Знания");
        QVERIFY(ed);
        QVERIFY(menu.isHidden());
        QCOMPARE(ed->Frame2->txtName->text(), QStringLiteral("Знания"));
        // The first line of the grading is the kind of test and serves as the index into Combo3:
        // knowledge tests have "1" there and select entry 1.
        QCOMPARE(ed->Combo3->currentIndex(), 1);
        QVERIFY(ed->Frame2->CheckOf->isChecked() && ed->Frame2->CheckNAns->isChecked());
        QVERIFY(ed->Frame2->chkTime->isChecked() && ed->Frame2->chkFast->isChecked() &&
                ed->Frame2->chkBlock->isChecked());
        QCOMPARE(ed->Frame2->Combo1->currentIndex(), 2);
        QCOMPARE(ed->Frame3->Combo2->currentIndex(), 2);
        QCOMPARE(ed->grading->Text[1]->text(), QStringLiteral("91"));

        boxes.Answer(forms::Ok);
        // The editor window is deleted after a save, and only once events run, hence the waiting
        // check below. From then on ed dangles and may not be used until OpenThroughMenu returns a
        // new pointer.
        QPointer<frmMain> closing(ed);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), Saved);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QTRY_VERIFY(closing.isNull());
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.Combo1->currentText(), QStringLiteral("Знания"));

        // The question on screen was stored as a save stores it: the largest points.
        TestData expected = full.test;
        // Question 1 has the figures 1, 2, 3, 0, 0, 0, so its points go from 6 to 3. The other
        // rows were never shown and must keep their points exactly as the file had them.
        expected.table.Set(FieldPoints, 0, "3");
        QCOMPARE(FileBytes(folder.File("Знания/data.tzv")), teststore::DataFileBytes(expected.List8, expected.table));
        QCOMPARE(FileBytes(folder.File("Знания/tst.tzv")), teststore::GradingFileBytes(expected.lstTst));
        ExpectCopies(folder, "Знания", full.sources);
        // No background was picked and the test had none, so the save must not create this file.
        QVERIFY(!QFile::exists(folder.File("Знания/bck.pzv")));

        ed = OpenThroughMenu(menu, "Знания");
        QVERIFY(ed);
        // The reopened table still holds the source paths as attachments: the numbered copies are
        // added beside the data file, and the paths stored in it are not rewritten to point at
        // them.
        QCOMPARE(ed->questions, expected.table);
        QCOMPARE(ed->List8, expected.List8);
        QCOMPARE(ed->lstTst, expected.lstTst);
        QCOMPARE(ed->Frame3->B[2]->text(), QStringLiteral("3"));

        // Through "Вопросы": eight settings, so the ninth field is written empty; a
        // picked background is copied.
        const QString background = Picture(full.media, "fon.bmp", "BMP", Qt::yellow);
        Click(ed->Command9);
        ed->lblPicture->setText(background);  // what the media picker does
        Click(ed->Command10);
        // Raising the count from 8 to 9 is what makes the editor append a question. Rows count
        // from 0 and questions from 1, so the new one is Row(8) and is compared with the defaults
        // for question 9.
        ReplaceText(ed->Frame2->txtNQ, "9");
        Click(ed->Command11);
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QTRY_VERIFY(menu.isVisible());
        TestData data;
        // The folder is read back with the store's own reader instead of the editor, so these
        // checks see what is on disk and not what a window still remembers.
        QCOMPARE(teststore::ReadTestFolder(folder.File("Знания"), data), teststore::ReadStatus::Ok);
        QCOMPARE(data.List8, (QStringList{"9", "4", "1", "1", "300", "30", "1", "1", ""}));
        QCOMPARE(data.table.RowCount(), 9);
        QCOMPARE(data.table.Row(8), teststore::NewQuestionDefaults(9));
        QCOMPARE(FileBytes(folder.File("Знания/bck.pzv")), FileBytes(background));
    }

    // Three conclusion ranges, one with a line break, come back in file order.
    void psychologicalTest()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        // Each range is given as lower bound, upper bound and conclusion. The break inside the
        // second text is the case in which an entry could be split in two or lose its break on the
        // way through the file, the list and the text box.
        const QStringList grading = ConclusionGrading(
            {{"0", "30", "Спокойный"}, {"31", "70", "Уравновешенный,\r\nно живой"}, {"71", "100", "Бодрый"}});
        QVERIFY(WriteTest(folder, "Психо", TestData{Settings("1", "3", "0", "0", "0", "0"), {}, grading}));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "Психо");
        QVERIFY(ed);
        GradingEditor* g = ed->grading;
        QCOMPARE(ed->Combo3->currentIndex(), 0);
        // The three lists run in parallel: row n of lstPsy1, lstPsy2 and psyTestAns belongs to the
        // same range, so an entry added to or removed from one must be matched in the other two.
        QCOMPARE(Items(g->lstPsy1), (QStringList{"0", "31", "71"}));
        QCOMPARE(Items(g->lstPsy2), (QStringList{"30", "70", "100"}));
        QCOMPARE(g->psyTestAns, (QStringList{"Спокойный", "Уравновешенный,\r\nно живой", "Бодрый"}));
        QVERIFY(!ed->Frame2->CheckNAns->isEnabled());
        QVERIFY(!ed->Frame2->chkShield->isChecked());
        Click(ed->Command9);
        // isVisible also needs every parent to be shown, so Frame5 can be checked this way only
        // after the click above has brought up its page.
        QVERIFY(g->Frame5->isVisible() && g->Frame4->isHidden());

        // Selecting the upper bound in row 1 brings up the conclusion of that row, and Text()
        // gives its break back as \r\n, just as the file has it.
        ClickListRow(g->lstPsy2, 1);
        QCOMPARE(g->txtPsy->Text(), QStringLiteral("Уравновешенный,\r\nно живой"));
        Click(ed->Command11);
        // Selecting a range and leaving the page must write the same grading back; a text changed
        // only by being displayed would show up here.
        QCOMPARE(ed->lstTst, grading);
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(FileBytes(folder.File("Психо/tst.tzv")), teststore::GradingFileBytes(grading));
    }

    // Lower bounds follow from the upper bounds below them, whatever the file held;
    // missing lines leave empty bounds that the band boxes report.
    void knowledgeBounds()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        // The lower bounds of the first and third bands, 50 and 20, contradict the upper bounds
        // below them on purpose. The upper bounds 100, 90, 60, 30 and 15 are consistent.
        QVERIFY(WriteTest(folder, "A",
                          TestData{Settings(), {}, {"1", "50-=-100", "61-=-90", "20-=-60", "16-=-30", "0-=-15"}}));
        QVERIFY(WriteTest(folder, "B", TestData{Settings(), {}, {"1", "91-=-100", "61-=-90", "31-=-60"}}));
        frmMenu menu(folder.Path());
        menu.show();

        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        QStringList shown;
        // Text is used from index 1, two boxes to a band with the highest band first: odd numbers
        // hold lower bounds, even ones upper bounds.
        for (int n = 1; n <= 10; ++n)
            shown << ed->grading->Text[n]->text();
        // Each lower bound is the upper bound of the next band plus one: 90 + 1 = 91, 60 + 1 = 61,
        // 30 + 1 = 31 and 15 + 1 = 16, while the lowest band starts at 0. The 50 and 20 of the
        // file are gone.
        QCOMPARE(shown, (QStringList{"91", "100", "61", "90", "31", "60", "16", "30", "0", "15"}));
        Click(ed->Command1);
        QTRY_VERIFY(menu.isVisible());

        // B lacks its last two bands and raises two messages while it loads, so both answers have
        // to be queued before it is opened.
        boxes.Answer(forms::Ok).Answer(forms::Ok);
        ed = OpenThroughMenu(menu, "B");
        QVERIFY(ed);
        // The count covers the whole test, so it also shows that opening and leaving A raised no
        // message.
        QCOMPARE(boxes.Count(), 2);
        QCOMPARE(boxes.LastPrompt(), NotNumeric);
        shown.clear();
        for (int n = 1; n <= 10; ++n)
            shown << ed->grading->Text[n]->text();
        // With no upper bound below it, the third band keeps the 31 from the file. The four boxes
        // of the missing bands stay empty instead of being filled with guesses.
        QCOMPARE(shown, (QStringList{"91", "100", "61", "90", "31", "60", "", "", "", ""}));
        boxes.Answer(forms::Ok);
        Click(ed->Command11);
        QCOMPARE(boxes.LastPrompt(), NotNumeric);
        QVERIFY(ed->isVisible());
    }

    void plainLookAndReport_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("report");
        QTest::newRow("both on") << "1"
                                 << "1";
        // Only "1" counts as on. Any other number and an empty field must leave the box unticked
        // just as "0" does.
        QTest::newRow("other values") << "2"
                                      << "";
        QTest::newRow("off") << "0"
                             << "0";
    }

    void plainLookAndReport()
    {
        QFETCH(QString, plain);
        QFETCH(QString, report);
        ProgramFolder folder;
        QStringList list8 = Settings();
        list8[6] = plain;
        list8[7] = report;
        QVERIFY(WriteTest(folder, "T", TestData{list8, {}, KnowledgeGrading()}));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "T");
        QVERIFY(ed);
        QCOMPARE(ed->Frame2->CheckOf->isChecked(), plain == u"1");
        QCOMPARE(ed->Frame2->CheckNAns->isChecked(), report == u"1");
        // A test without questions opens too, and showing the question page must not add a row to
        // the table by itself.
        QCOMPARE(ed->questions.RowCount(), 0);
    }

    // Any failure of the load: its message, then the program ends.
    void loadFails_data()
    {
        // A missing file and an empty one are separate cases: "-" writes nothing, an empty array
        // writes a file of zero bytes. The words fifo, giant and link are not contents either;
        // loadFails builds something special for each of them.
        QTest::addColumn<QByteArray>("data");     // "-" for no file
        QTest::addColumn<QByteArray>("grading");  // "-" for no file
        // Valid settings with no questions. The rows that use this can therefore fail only because
        // of their grading file.
        const QByteArray data = teststore::DataFileBytes(Settings(), {});
        QTest::newRow("no tst.tzv") << data << QByteArray("-");
        QTest::newRow("no data files") << QByteArray("-") << QByteArray("-");
        QTest::newRow("empty data.tzv") << QByteArray() << teststore::GradingFileBytes(KnowledgeGrading());
        QTest::newRow("damaged coded text")
            << QByteArray("49x$#\r\n") << teststore::GradingFileBytes(KnowledgeGrading());
        QTest::newRow("empty tst.tzv") << data << QByteArray();
        // Combo3 has entries 0 and 1 for the two kinds of test, so 2 is the first number with no
        // entry to select.
        QTest::newRow("kind beyond the list") << data << teststore::GradingFileBytes({"2"});
        QTest::newRow("kind no number") << data << teststore::GradingFileBytes({"abc"});
        // More questions than the runner takes; the editor refuses them as it does.
        teststore::QuestionTable tooMany;
        // One row more than the limit, 32767 + 1 = 32768, is the smallest table that has to be
        // refused.
        tooMany.Resize(teststore::MaxRows + 1);
        QTest::newRow("32768 questions") << teststore::DataFileBytes(Settings(), tooMany)
                                         << teststore::GradingFileBytes(KnowledgeGrading());
        // Neither opened as a file nor waited on for a writer.
        QTest::newRow("data.tzv a FIFO") << QByteArray("fifo") << teststore::GradingFileBytes(KnowledgeGrading());
        // More than any box lays out promptly: refused in the first blocks of its file.
        QTest::newRow("a question of 20 million characters")
            << QByteArray("giant") << teststore::GradingFileBytes(KnowledgeGrading());
        // A whole test elsewhere, behind a link put in the listed test folder's place.
        QTest::newRow("test folder swapped for a link") << QByteArray("link") << QByteArray("-");
    }

    void loadFails()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, grading);
        testsupport::MsgBoxQueue boxes;
        // Records the request to end the program, so the test process lives on to check it. It
        // must exist before the load is started.
        testsupport::EndRecorder end;
        ProgramFolder folder;
        ProgramFolder elsewhere;
        // The folder is made even when no file goes into it, because the menu needs something to
        // list before the load can fail.
        QVERIFY(!folder.MakeFolder("Тест").isEmpty());
        if (data == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(folder.File("Тест/data.tzv")).constData(), 0600), 0);
        else if (data == "giant")
            QVERIFY(testsupport::WriteGiantQuestion(folder.File("Тест/data.tzv"), 20'000'000));
        else if (data != "-" && data != "link")
            QVERIFY(folder.WriteFile("Тест/data.tzv", data));
        if (grading != "-")
            QVERIFY(folder.WriteFile("Тест/tst.tzv", grading));
        frmMenu menu(folder.Path());
        menu.show();
        // The swap waits until the menu is up, so what was a real folder when the menu started is
        // a link by the time it is opened. rmdir removes only an empty folder, which is why this
        // row writes no files into it.
        if (data == "link") {
            QVERIFY(teststore::WriteTestFolder(elsewhere.File("Тест"), {Settings(), {}, KnowledgeGrading()}, {}).Ok());
            QVERIFY(QDir().rmdir(folder.File("Тест")));
            QVERIFY(QFile::link(elsewhere.File("Тест"), folder.File("Тест")));
        }
        boxes.Answer(forms::Ok);
        // Taken right before the load, so the bytes counted belong to the load and not to the
        // preparation. Reading the whole question would take far more than 10,000,000 bytes, so
        // staying below that shows the loader gave up early.
        const qint64 readBefore = testsupport::BytesReadByThisThread();
        OpenFailing(menu, "Тест");
        if (data == "giant")
            QCOMPARE_LT(testsupport::BytesReadByThisThread() - readBefore, 10'000'000);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(),
                 QStringLiteral("Ошибка загрузки теста! Попробуйте ещё или обратитесь по адрессу ") +
                     forms::SupportMailAddress);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QCOMPARE(end.Count(), 1);
        // The editor window object outlives the failed load, and its timer must not be running for
        // a test that was never opened.
        QVERIFY(!menu.EditorWindow()->Timer2->isActive());
    }

    // A name that is no single folder name is refused before anything is written.
    void nameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("path") << "../Чужой";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dots") << "..";
        QTest::newRow("empty") << "";
    }

    void nameRefused()
    {
        QFETCH(QString, name);
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        QVERIFY(WriteTest(folder, "A", TestData{Settings(), {}, KnowledgeGrading()}));
        const QByteArray before = FileBytes(folder.File("A/data.tzv"));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        // No answer is queued yet at this point: the name is put in whole, and the message has to
        // come from the save.
        ed->Frame2->txtName->setText(name);
        TypeIntoQuestion(ed->Frame3, "!");
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), ForbiddenCharacterMessage);
        QVERIFY(ed->isVisible() && menu.isHidden());
        QCOMPARE(FileBytes(folder.File("A/data.tzv")), before);
        // The refusal must come before any folder is made, so A is still the only entry in the
        // program folder.
        QCOMPARE(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"A"});
        // The test has no stored questions, so the page shows the default text of question 1, and
        // the typed mark goes on its second line. The refused save must leave both in place.
        QCOMPARE(ed->Frame3->txtQ->Text(), QStringLiteral("Вопрос 1\r\n!"));
    }

    // Under another test's name the author is asked first; under a new name a new
    // folder is written, and the menu lists it.
    void changedName()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        // The two tests differ in their first setting, 1 against 5, so their data files differ and
        // the comparisons below can tell which test ended up in which folder.
        QVERIFY(WriteTest(folder, "A", TestData{Settings("1"), {}, KnowledgeGrading()}));
        QVERIFY(folder.WriteFile("A/bck.pzv", "background of A"));
        QVERIFY(WriteTest(folder, "B", TestData{Settings("5"), {}, KnowledgeGrading()}));
        const QByteArray a = FileBytes(folder.File("A/data.tzv"));
        const QByteArray b = FileBytes(folder.File("B/data.tzv"));
        frmMenu menu(folder.Path());
        menu.show();

        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        ed->Frame2->txtName->setText("B");
        boxes.Answer(forms::No);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы уверены, что хотите заменить тест B?"));
        // The style also carries bits other than the buttons, so it is masked before it is
        // compared with YesNo.
        QCOMPARE(boxes.LastStyle() & forms::MsgBoxButtonsMask, int(forms::YesNo));
        QVERIFY(ed->isVisible());
        QCOMPARE(FileBytes(folder.File("B/data.tzv")), b);

        // The answers are used in order: Yes for the question about replacing B, Ok for the report
        // that the test was saved.
        boxes.Answer(forms::Yes).Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), Saved);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(FileBytes(folder.File("B/data.tzv")), a);
        // Saving under another name is a copy, not a move: B receives the data of A, and the
        // folder of A stays as it was.
        QCOMPARE(FileBytes(folder.File("A/data.tzv")), a);
        QVERIFY(!QFile::exists(folder.File("B/bck.pzv")));

        // A new name: no question, a new folder without the old background.
        boxes.ClearShown();
        ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        ed->Frame2->txtName->setText("C");
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        // Only the report of success is counted here. A question about replacing would make it two
        // and find no answer queued.
        QCOMPARE(boxes.Count(), 1);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(FileBytes(folder.File("C/data.tzv")), a);
        QVERIFY(!QFile::exists(folder.File("C/bck.pzv")));
        QCOMPARE(FileBytes(folder.File("A/bck.pzv")), QByteArray("background of A"));
        QCOMPARE(menu.Combo1->count(), 3);
        QCOMPARE(menu.Combo1->currentText(), QStringLiteral("C"));
        ed = OpenThroughMenu(menu, "C");
        QVERIFY(ed);
        QCOMPARE(ed->Frame2->txtName->text(), QStringLiteral("C"));
    }

    // Failed copies and writes are reported together; without its data files written
    // the window stays open with everything typed. A copy is made, and fails, only for
    // an attachment picked now: question 2's missing source is not looked for again.
    void saveFailures()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        TestData test{Settings("2"), {}, KnowledgeGrading()};
        test.table.AppendRow(Question("Q1", "2", "1"));
        test.table.AppendRow(Question("Q2", "2", "1", "1", folder.File("missing.jpg")));
        QVERIFY(WriteTest(folder, "A", test));
        // The blocking folder waits under another name, because data.tzv must still be a readable
        // file while the test is opened.
        QVERIFY(QDir().mkpath(folder.File("A/data.tzv.blocked")));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        // data.tzv cannot be replaced while a folder stands in its place.
        QVERIFY(QFile::remove(folder.File("A/data.tzv")));
        QVERIFY(QDir().rename(folder.File("A/data.tzv.blocked"), folder.File("A/data.tzv")));
        TypeIntoQuestion(ed->Frame3, "!");
        // gone.jpg does not exist, so its copy fails in both saves below, while the write of
        // data.tzv fails only in the first.
        ed->Frame3->AttachMedia(folder.File("gone.jpg"));  // what the media picker does

        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        const QString first = boxes.LastPrompt();
        // The prompt is passed along so that a failed check prints the whole message.
        QVERIFY2(first.startsWith(QStringLiteral("Тест не сохранён:")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("вопрос 1: не удалось скопировать файл ") + folder.File("gone.jpg")));
        QVERIFY(!first.contains(QStringLiteral("вопрос 2")));
        QVERIFY(first.contains(QStringLiteral("не удалось записать файл ") + folder.File("A/data.tzv")));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QVERIFY(ed->isVisible() && menu.isHidden());

        // With the obstacle gone the data file can be written. The failed copy alone then changes
        // the message but does not hold the window open, and the editor returns to the menu.
        QVERIFY(QDir(folder.File("A/data.tzv")).removeRecursively());
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        const QString second = boxes.LastPrompt();
        QVERIFY2(second.startsWith(QStringLiteral("Тест изменён, но не все файлы удалось скопировать:")),
                 qPrintable(second));
        QVERIFY(!second.contains(QStringLiteral("data.tzv")));
        QTRY_VERIFY(menu.isVisible());
        TestData data;
        QCOMPARE(teststore::ReadTestFolder(folder.File("A"), data), teststore::ReadStatus::Ok);
        // The mark typed before the first, failed save is in the file after the second, so the
        // failure lost nothing.
        QCOMPARE(data.table.Get(teststore::FieldText, 0), QStringLiteral("Q1!"));
    }

    // A question text pasted past what the loaders take is not saved: the test would
    // never open again. The editor window keeps it, so the author can shorten it.
    void questionTooLongForTheLoaders()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        TestData test{Settings("2"), {}, KnowledgeGrading()};
        test.table.AppendRow(Question("Q1", "2", "1"));
        test.table.AppendRow(Question("Q2", "2", "1"));
        QVERIFY(WriteTest(folder, "A", test));
        const QByteArray before = FileBytes(folder.File("A/data.tzv"));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        // insertPlainText replaces the selection, so the text is exactly one character over the
        // limit: 32768 where 32767 is still accepted. The limit counts characters, not bytes, and
        // the letter used takes two bytes in UTF-8.
        ed->Frame3->txtQ->selectAll();
        ed->Frame3->txtQ->insertPlainText(QString(teststore::MaxFieldChars + 1, QChar(u'я')));

        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Тест не сохранён:\nвопрос 1: текст длиннее 32767 знаков\n"
                                                    "Файлы теста в папке остались прежними.\n"
                                                    "Окно редактора остаётся открытым, введённое не потеряно."));
        QVERIFY(ed->isVisible() && menu.isHidden());
        QCOMPARE(FileBytes(folder.File("A/data.tzv")), before);
    }
};

ZORVIN_TEST(TestLoadAndSave)
#include "TestLoadAndSave.moc"
