/*
 * Drives a frmMenu with simulated clicks and compares what it shows with what lies on disk. Tests
 * are written into a ProgramFolder before the menu is built on its path, and a folder added later
 * stays unknown to the list until the menu refreshes. Modal steps need their reply prepared first:
 * MsgBoxQueue holds the answer to a message box and OnNextModal the code to run inside a dialog,
 * because the click that opens it does not return until it closes. Changes that arrive through the
 * event loop, such as resizing or the destruction of an editor window, are awaited with the QTRY
 * macros. The helpers condense button states and list entries into values that one comparison can
 * check.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/MultiLineText.h"
#include "editor/frmAbout.h"
#include "editor/frmMain.h"
#include "editor/frmMenu.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/MsgBox.h"
#include "forms/Tag.h"
#include "forms/Twips.h"
#include "journal/frmLog.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/EndRecorder.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"

using namespace editor;
using namespace editortest;
using teststore::TestData;
using testsupport::ProgramFolder;

namespace {

// Which of the top buttons are enabled: "СОЗДАНИЕ", "РЕДАКТИРОВАНИЕ", ">", "ВЫХОД".
QString TopButtons(const frmMenu& menu)
{
    // Each bool becomes the digit 1 or 0, in the order given above. "1011" thus means that only
    // Command2 is off, and "0001" that only Command1 is left on.
    return QString("%1%2%3%4")
        .arg(menu.Command3->isEnabled())
        .arg(menu.Command2->isEnabled())
        .arg(menu.Command7->isEnabled())
        .arg(menu.Command1->isEnabled());
}

// Writes a test with default settings, an empty question table and knowledge grading, for cases
// where only the name matters. The result must be checked, since a failed write would otherwise
// show up later as a missing list entry.
bool AddTest(const ProgramFolder& folder, const QString& name)
{
    return WriteTest(folder, name, TestData{Settings(), {}, KnowledgeGrading()});
}

// Keeps the order of the combo box, so comparing the result checks the sorting as well as the
// names.
QStringList Listed(const frmMenu& menu)
{
    QStringList names;
    for (int i = 0; i < menu.Combo1->count(); ++i)
        names << menu.Combo1->itemText(i);
    return names;
}

}  // namespace

// The start menu: its states and sizes, opening and deleting tests, the journal and
// the about box.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    // The program's start: the menu is painted before the hidden editor window is built,
    // which then leaves the menu shown and itself hidden.
    void editorWindowBuiltAfterTheMenusFirstPaint()
    {
        ProgramFolder folder;
        QVERIFY(AddTest(folder, "Б"));
        // Counts through the application and not through the menu, because asking the menu for its
        // editor window could itself create one. Hidden windows are top-level widgets too and are
        // counted.
        auto editorWindows = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                n += qobject_cast<frmMain*>(w) ? 1 : 0;
            return n;
        };
        // The count covers the whole process, so an editor window left over from elsewhere would
        // spoil the checks below.
        QCOMPARE(editorWindows(), 0);
        frmMenu menu(folder.Path());
        bool builtBeforePaint = false;
        bool painted = false;
        struct PaintWatch : QObject {
            std::function<void()> seen;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    seen();
                // Returning false lets the event go on to the menu, which still has to paint
                // itself.
                return false;
            }
        } watch;
        // Only the first paint decides builtBeforePaint; later paints may well find the editor
        // window already there.
        watch.seen = [&] {
            if (!painted)
                builtBeforePaint = editorWindows() > 0;
            painted = true;
        };
        // Must be installed before the menu is shown, or the first paint could be missed.
        menu.installEventFilter(&watch);
        menu.ShowMenuAtStart();
        // Still none when the call returns: building is left to the event loop, which the next
        // line runs until the window appears.
        QCOMPARE(editorWindows(), 0);
        QTRY_COMPARE(editorWindows(), 1);
        QVERIFY(painted && !builtBeforePaint);
        QVERIFY(menu.isVisible() && menu.EditorWindow()->isHidden());
        QCOMPARE(Listed(menu), QStringList{"Б"});
    }

    // The program's start: the editor window shows the menu and stays hidden.
    void startAndStates()
    {
        testsupport::EndRecorder end;
        ProgramFolder folder;
        // Written in reverse of the expected order, and in mixed case. By character code "Б" comes
        // before "а", so the expected list "а", "Б" holds only if sorting ignores case.
        QVERIFY(AddTest(folder, "Б") && AddTest(folder, "а"));
        frmMenu menu(folder.Path());
        frmMain* first = menu.EditorWindow();
        first->HideEditorAtStart();
        QVERIFY(menu.isVisible() && first->isHidden());
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.windowTitle(), QStringLiteral("Zorvin v1.6 Редактор"));
        // This is the inner size; the later checks use frameGeometry(), which includes the title
        // bar and borders, so the two sets of numbers are not directly comparable.
        QCOMPARE(menu.size(), QSize(forms::Px(4140), forms::Px(690)));
        QCOMPARE(menu.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
        QCOMPARE(Listed(menu), (QStringList{"а", "Б"}));
        QCOMPARE(menu.Combo1->currentIndex(), 0);
        // The Tag is "0" while there are tests and "1" while there are none. It is checked apart
        // from the button, which is also off whenever the chooser or the side panel is open.
        QCOMPARE(forms::Tag(menu.Command2), QStringLiteral("0"));
        QCOMPARE(TopButtons(menu), QStringLiteral("1111"));

        QVERIFY(testsupport::ActivateWindow(&menu));
        Click(menu.Command2);
        QTRY_COMPARE(menu.frameGeometry().height(), forms::Px(2680));
        QCOMPARE(TopButtons(menu), QStringLiteral("0001"));
        Click(menu.Command4);
        QTRY_COMPARE(menu.frameGeometry().height(), forms::Px(1125));
        QCOMPARE(TopButtons(menu), QStringLiteral("1111"));

        Click(menu.Command7);
        QTRY_COMPARE(menu.frameGeometry().width(), forms::Px(5670));
        QCOMPARE(menu.frameGeometry().height(), forms::Px(1125));
        QCOMPARE(menu.Command7->text(), QStringLiteral("<"));
        // Command7 stays on because it is also the way to close the panel again.
        QCOMPARE(TopButtons(menu), QStringLiteral("0011"));
        QVERIFY(menu.rect().contains(menu.Command9->geometry()));
        Click(menu.Command7);
        QTRY_COMPARE(menu.frameGeometry().width(), forms::Px(4215));
        QCOMPARE(menu.Command7->text(), QStringLiteral(">"));
        QCOMPARE(TopButtons(menu), QStringLiteral("1111"));

        // The title bar cannot close the menu; "ВЫХОД" ends the program without a question.
        menu.close();
        QVERIFY(menu.isVisible());
        QCOMPARE(end.Count(), 0);
        Click(menu.Command1);
        QCOMPARE(end.Count(), 1);
    }

    // Without any test "РЕДАКТИРОВАНИЕ СТАРОГО" stays off, also across the panel, until
    // a new test is listed.
    void noTests()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        frmMenu menu(folder.Path());
        menu.show();
        QVERIFY(testsupport::ActivateWindow(&menu));
        QCOMPARE(menu.Combo1->count(), 0);
        QCOMPARE(forms::Tag(menu.Command2), QStringLiteral("1"));
        QCOMPARE(TopButtons(menu), QStringLiteral("1011"));
        Click(menu.Command7);
        // Closing the panel turns the top buttons back on, but Command2 must follow the empty list
        // and stay off: "1011", not "1111".
        Click(menu.Command7);
        QCOMPARE(TopButtons(menu), QStringLiteral("1011"));

        // The answer has to be queued before the call that asks for it.
        boxes.Answer(forms::Ok);
        menu.DeleteTest();
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Нет доступных тестов."));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));

        QVERIFY(AddTest(folder, "Новый"));
        menu.hide();
        // Rereads the folders and brings the hidden menu back; writing the test alone changes
        // neither the list nor the Tag.
        menu.RefreshAfterNewTest();
        QVERIFY(menu.isVisible());
        QCOMPARE(forms::Tag(menu.Command2), QStringLiteral("0"));
        QVERIFY(menu.Command2->isEnabled());
        QCOMPARE(menu.Combo1->currentText(), QStringLiteral("Новый"));
    }

    // The chosen name opens its own folder even when the folders changed after the
    // list was filled; the menu comes back collapsed, and every opening loads the
    // editor window anew.
    void openByName()
    {
        ProgramFolder folder;
        QVERIFY(AddTest(folder, "A") && AddTest(folder, "C"));
        // Overwrites C with other settings and another grading, so the editor's fields reveal
        // which folder was opened.
        QVERIFY(WriteTest(folder, "C", TestData{Settings("3"), {}, ConclusionGrading({{"0", "100", "Всё"}})}));
        frmMenu menu(folder.Path());
        menu.show();
        // The list holds A, C while the disk now holds A, B, C. Entry 1 is C in the list but B on
        // disk, so opening by position would load the wrong test.
        QVERIFY(AddTest(folder, "B"));  // a folder the list does not know

        frmMain* ed = OpenThroughMenu(menu, "C");
        QVERIFY(ed);
        QCOMPARE(ed->LoadedName(), QStringLiteral("C"));
        QCOMPARE(ed->Frame2->txtName->text(), QStringLiteral("C"));
        QCOMPARE(ed->Frame2->txtNQ->text(), QStringLiteral("3"));
        QCOMPARE(ed->Combo3->currentIndex(), 0);
        QVERIFY(menu.isHidden());

        // A QPointer turns null once the window is destroyed, which tells real destruction from
        // mere hiding.
        QPointer<frmMain> closing(ed);
        TypeIntoQuestion(ed->Frame3, "изменено");
        Click(ed->Command1);
        QTRY_VERIFY(closing.isNull());
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.frameGeometry().height(), forms::Px(1125));
        QCOMPARE(TopButtons(menu), QStringLiteral("1111"));
        // Returning from the editor does not reread the folders, so B is still missing.
        QCOMPARE(Listed(menu), (QStringList{"A", "C"}));

        ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed && ed != closing.data());
        QCOMPARE(ed->Combo3->currentIndex(), 1);
        // The text typed into the previous window must not carry over into this one.
        QCOMPARE(ed->Frame3->txtQ->Text(), QStringLiteral("Вопрос 1\r\n"));
        QPointer<frmMain> second(ed);
        ed->close();
        QTRY_VERIFY(second.isNull());
        QVERIFY(menu.isVisible());
    }

    // Deleting asks first, keeps the chooser open while tests remain and collapses
    // the menu to 1035 after the last.
    void deleteTests()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        QVERIFY(AddTest(folder, "A") && AddTest(folder, "B"));
        // An extra file beside the data files: deleting the test has to remove it too, or the
        // folder could not go.
        QVERIFY(folder.WriteFile("B/1.pzv", "picture"));
        frmMenu menu(folder.Path());
        menu.show();
        QVERIFY(testsupport::ActivateWindow(&menu));
        Click(menu.Command2);
        QVERIFY(ChooseEntry(menu.Combo1, 1));

        // Refusing must leave the files and the chosen entry as they were.
        boxes.Answer(forms::No);
        Click(menu.Command6);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы уверены, что хотите удалить B?"));
        QCOMPARE(boxes.LastTitle(), QStringLiteral("B"));
        QVERIFY(QFile::exists(folder.File("B/1.pzv")));
        QCOMPARE(menu.Combo1->currentText(), QStringLiteral("B"));

        boxes.Answer(forms::Yes);
        Click(menu.Command6);
        QVERIFY(!QFileInfo::exists(folder.File("B")));
        QCOMPARE(Listed(menu), QStringList{"A"});
        QCOMPARE(menu.Combo1->currentIndex(), 0);
        QCOMPARE(menu.frameGeometry().height(), forms::Px(2680));
        QCOMPARE(TopButtons(menu), QStringLiteral("0001"));

        boxes.Answer(forms::Yes);
        Click(menu.Command6);
        QVERIFY(QDir(folder.Path()).isEmpty());
        QCOMPARE(menu.Combo1->count(), 0);
        // Lower than the 1125 that Command4 collapses to in startAndStates.
        QTRY_COMPARE(menu.frameGeometry().height(), forms::Px(1035));
        QCOMPARE(TopButtons(menu), QStringLiteral("1011"));
        QCOMPARE(forms::Tag(menu.Command2), QStringLiteral("1"));
    }

    // What a deletion leaves: a folder with a subfolder or a hidden file keeps them and
    // stays listed; links among its files are removed as links, never followed. A link
    // to a folder elsewhere is no test: it is not listed, so nothing deletes through it.
    void deleteLeavesWhatItMust()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        ProgramFolder outside;
        // The linked folder holds a data.tzv, so it would look like a test to a listing that
        // followed links.
        QVERIFY(outside.WriteFile("keep.txt", "outside") && outside.WriteFile("shared/data.tzv", "outside"));
        QVERIFY(AddTest(folder, "A"));
        QVERIFY(folder.WriteFile("A/.hidden", "h") && folder.WriteFile("A/sub/x", "x"));
        QVERIFY(QFile::link(outside.File("keep.txt"), folder.File("A/link.txt")));
        QVERIFY(QFile::link(outside.File("shared"), folder.File("L")));
        frmMenu menu(folder.Path());
        menu.show();
        QCOMPARE(Listed(menu), QStringList{"A"});
        QVERIFY(testsupport::ActivateWindow(&menu));
        Click(menu.Command2);

        boxes.Answer(forms::Yes);
        Click(menu.Command6);
        // Hidden and System are needed to see everything left behind; without them .hidden, or a
        // link whose target is gone, would go unnoticed.
        QCOMPARE(
            QDir(folder.File("A")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{".hidden", "sub"}));
        QCOMPARE(FileBytes(outside.File("keep.txt")), QByteArray("outside"));
        QCOMPARE(Listed(menu), QStringList{"A"});
        QVERIFY(QFileInfo(folder.File("L")).isSymLink());
        QCOMPARE(FileBytes(outside.File("shared/data.tzv")), QByteArray("outside"));
    }

    // A folder whose name is no UTF-8 (the byte 0xFF) would be shown as "�", which names
    // another folder: it is not offered. The folder really named "�" is, once, and
    // opening or deleting it reaches that folder and no other.
    void namesThatNameAnotherFolderAreNotOffered()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        const QString shown(QChar(0xFFFD));
        QVERIFY(WriteTest(folder, shown, TestData{Settings("4"), {}, KnowledgeGrading()}));
        // Built as raw bytes and handed to POSIX calls, because a QString cannot carry the lone
        // byte 0xFF through to the file system.
        const QByteArray invalid = QFile::encodeName(folder.Path()) + "/\xff";
        QVERIFY(::mkdir(invalid.constData(), 0777) == 0);
        QVERIFY(::symlinkat("/nowhere", AT_FDCWD, (invalid + "/keep").constData()) == 0);
        // A failing QVERIFY returns from the test at once, so the removal sits in a destructor.
        // The link goes first, as rmdir takes only empty folders, and being declared after
        // `folder` this runs before that object is destroyed.
        struct Cleanup {
            QByteArray invalid;
            ~Cleanup()
            {
                ::unlink((invalid + "/keep").constData());
                ::rmdir(invalid.constData());
            }
        } cleanup{invalid};
        frmMenu menu(folder.Path());
        menu.show();
        QCOMPARE(Listed(menu), QStringList{shown});

        frmMain* ed = OpenThroughMenu(menu, shown);
        QVERIFY(ed);
        // The 4 written above proves that the editor loaded the folder really named so.
        QCOMPARE(ed->Frame2->txtNQ->text(), QStringLiteral("4"));
        QPointer<frmMain> closing(ed);
        ed->close();
        QTRY_VERIFY(closing.isNull());

        QVERIFY(testsupport::ActivateWindow(&menu));
        Click(menu.Command2);
        boxes.Answer(forms::Yes);
        Click(menu.Command6);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Вы уверены, что хотите удалить ") + shown + u'?');
        QVERIFY(!QFileInfo::exists(folder.File(shown)));
        struct stat st {};
        // lstat looks at the link itself; stat would follow it to a target that does not exist and
        // fail even with the link intact.
        QVERIFY(::lstat((invalid + "/keep").constData(), &st) == 0);
        QCOMPARE(menu.Combo1->count(), 0);
    }

    // "Журнал" and "О программе" open modal over the menu, which stays in Panel open.
    void journalAndAbout()
    {
        ProgramFolder folder;
        frmMenu menu(folder.Path());
        menu.show();
        QVERIFY(testsupport::ActivateWindow(&menu));
        Click(menu.Command7);

        bool journal = false;
        // Registered before the click, and it must close the dialog, or the click would never
        // return.
        testsupport::OnNextModal([&](QWidget* modal) {
            journal = qobject_cast<journal::frmLog*>(modal) != nullptr && modal->parentWidget() == &menu;
            modal->close();
        });
        Click(menu.Command8);
        QVERIFY(journal);

        bool checked = false;
        testsupport::OnNextModal([&](QWidget* modal) {
            auto* about = qobject_cast<frmAbout*>(modal);
            if (!about) {
                modal->close();
                return;
            }
            // A failing check returns only from this inner lambda, so the click after it still
            // closes the box. `checked` stays false in that case and fails the test outside.
            [&] {
                QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
                QCOMPARE(about->size(), QSize(forms::Px(6600), forms::Px(4950)));
                QCOMPARE(about->Picture().size(), about->size());
                QCOMPARE(about->Line1->BorderWidth(), 2);
                // QRect serves here only to compare four numbers at once: they are the line's two
                // end points, (6480, 300) and (6240, 60), not a position and size.
                QCOMPARE(QRect(about->Line1->X1(), about->Line1->Y1(), about->Line1->X2(), about->Line1->Y2()),
                         QRect(6480, 300, 6240, 60));
                QTest::mouseMove(about->Label1, about->Label1->rect().center());
                QTRY_COMPARE(about->Line1->BorderWidth(), 3);
                QCOMPARE(about->Line2->BorderWidth(), 3);
                // A point away from Label1, so that leaving the label makes the lines thin again.
                QTest::mouseMove(about, QPoint(40, 200));
                QTRY_COMPARE(about->Line2->BorderWidth(), 2);
                checked = true;
            }();
            Click(about->Label1);
        });
        Click(menu.Command9);
        QVERIFY(checked);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(menu.Command7->text(), QStringLiteral("<"));
        QCOMPARE(menu.frameGeometry().width(), forms::Px(5670));
    }
};

ZORVIN_TEST(TestMenu)
#include "TestMenu.moc"
