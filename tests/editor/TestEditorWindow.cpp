#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "editor/ButtonFace.h"
#include "editor/MultiLineText.h"
#include "editor/QuestionPage.h"
#include "editor/frmFiles.h"
#include "forms/Colors.h"
#include "forms/DirList.h"
#include "forms/FileList.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Twips.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TypeText.h"

using namespace editor;
using namespace editortest;
using teststore::FieldMedia;
using teststore::FieldText;

namespace {

// A failed check here leaves this helper but not its caller, which is why PickNext goes on to
// check that the open button became enabled.
void ClickFile(forms::FileList* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// A folder with one small picture, drawn here.
QString FolderWithPicture(const testsupport::ProgramFolder& folder, const QString& name, const char* format)
{
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.File(name);
    // An empty path tells the caller that saving failed, for instance for want of an image plugin
    // for the format.
    return testsupport::SavePicture(picture, path, format) ? path : QString();
}

// Picks a file in the picker that opens next: the folder, the file, "Открыть".
void PickNext(const QString& folder, const QString& file, int expectedTarget, bool* seen, int pattern = 0)
{
    OnNextPicker([=](QDialog* modal) {
        auto* picker = qobject_cast<frmFiles*>(modal);
        QVERIFY(picker);
        *seen = int(picker->PickerTarget()) == expectedTarget;
        QVERIFY(testsupport::ActivateWindow(picker));
        QVERIFY(picker->Dir1->SetPath(folder));
        if (pattern != 0)
            QVERIFY(ChooseEntry(picker->Combo1, pattern));
        if (file.isEmpty()) {
            Click(picker->Command2);
            return;
        }
        ClickFile(picker->File1, file);
        QVERIFY(picker->Command1->isEnabled());
        Click(picker->Command1);
    });
}

}  // namespace

// The editor window as a whole: pages, the loaded test on screen, attachments, leaving.
class TestEditorWindow : public QObject {
    Q_OBJECT
private slots:
    void pagesAndButtons()
    {
        OpenEditor ed({Question("Q1", "2", "1")});
        QVERIFY(ed.Ready());
        QCOMPARE(ed->windowTitle(), QStringLiteral("Zorvin: Редактор"));
        QCOMPARE(ed->minimumSize(), ed->maximumSize());
        // The size is the client area's: under the title bar and inside the border the
        // pages and "Назад" and "Сохранить" along the bottom still lie in the window.
        QCOMPARE(ed->size(), QSize(forms::Px(8490), forms::Px(6735)));
        for (QWidget* w : {static_cast<QWidget*>(ed->Frame3), static_cast<QWidget*>(ed->Command1),
                           static_cast<QWidget*>(ed->Command7)})
            QVERIFY2(ed->rect().contains(w->geometry()), qPrintable(w->objectName()));
        const auto state = [&ed] {
            return QString("%1%2%3 %4%5%6 %7")
                .arg(ed->Frame1->isVisible())
                .arg(ed->Frame2->isVisible())
                .arg(ed->Frame3->isVisible())
                .arg(ButtonBackColor(ed->Command9) == forms::LightGrey ? 'g' : 'f')
                .arg(ButtonBackColor(ed->Command10) == forms::LightGrey ? 'g' : 'f')
                .arg(ButtonBackColor(ed->Command11) == forms::LightGrey ? 'g' : 'f')
                .arg(ed->Command7->isEnabled() ? QStringLiteral("save") : QStringLiteral("-"));
        };
        QCOMPARE(ButtonBackColor(ed->Command9), ButtonFace);
        QCOMPARE(state(), QStringLiteral("001 ffg save"));

        // A page switch neither stores nor resets the question on screen.
        TypeIntoQuestion(ed.page, QStringLiteral("?"));
        Click(ed->Command9);
        QCOMPARE(state(), QStringLiteral("100 gff -"));
        Click(ed->Command10);
        QCOMPARE(state(), QStringLiteral("010 fgf -"));
        Click(ed->Command9);
        QCOMPARE(state(), QStringLiteral("100 gff -"));
        Click(ed->Command11);
        QCOMPARE(state(), QStringLiteral("001 ffg save"));
        QCOMPARE(ed.Get(FieldText, 0), QStringLiteral("Q1"));
        QCOMPARE(ed.page->txtQ->Text(), QStringLiteral("Q1?"));
    }

    // The settings of a loaded test on the settings page.
    void loadedSettings_data()
    {
        QTest::addColumn<QStringList>("list8");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("variants");
        // shield, shuffle, time ticked, time box enabled, bonus ticked, bonus enabled, bonus box enabled
        QTest::addColumn<QString>("checks");
        QTest::addColumn<QString>("timeText");
        QTest::addColumn<QString>("bonusText");
        QTest::newRow("crash protection off") << Settings("3", "4", "0") << "3" << 2 << "0000000"
                                              << "180"
                                              << "30";
        QTest::newRow("crash protection and shuffle on") << Settings("3", "4", "1", "1") << "3" << 2 << "1100000"
                                                         << "180"
                                                         << "30";
        QTest::newRow("no time limit, bonus") << Settings("10", "3", "1", "0", "0", "30") << "10" << 1 << "1000101"
                                              << "180"
                                              << "30";
        QTest::newRow("time limit and bonus") << Settings("10", "6", "1", "0", "300", "20") << "10" << 4 << "1011111"
                                              << "300"
                                              << "20";
        QTest::newRow("time limit, no bonus") << Settings("10", "2", "0", "0", "120", "0") << "10" << 0 << "0011010"
                                              << "120"
                                              << "30";
        QTest::newRow("fields that are no numbers")
            << QStringList{"abc", "x", "y", "z", "t", "u"} << "abc" << -1 << "1000000"
            << "180"
            << "30";
        QTest::newRow("short settings line") << QStringList{"5"} << "5" << -1 << "1000000"
                                             << "180"
                                             << "30";
        QTest::newRow("seven variants, a fraction of time")
            << Settings("2", "7", "2", "3", "0,5", "0") << "2" << -1 << "0011010"
            << "0,5"
            << "30";
    }

    void loadedSettings()
    {
        QFETCH(QStringList, list8);
        QFETCH(QString, count);
        QFETCH(int, variants);
        QFETCH(QString, checks);
        QFETCH(QString, timeText);
        QFETCH(QString, bonusText);
        OpenEditor ed({Question("Q1", "2", "1")}, list8);
        QVERIFY(ed.Ready());
        QCOMPARE(ed->Frame2->txtNQ->text(), count);
        QCOMPARE(ed->Frame2->Combo1->currentIndex(), variants);
        const QString shown = QString("%1%2%3%4%5%6%7")
                                  .arg(ed->Frame2->chkShield->isChecked())
                                  .arg(ed->Frame2->chkBlock->isChecked())
                                  .arg(ed->Frame2->chkTime->isChecked())
                                  .arg(ed->Frame2->txtTime->isEnabled())
                                  .arg(ed->Frame2->chkFast->isChecked())
                                  .arg(ed->Frame2->chkFast->isEnabled())
                                  .arg(ed->Frame2->txtFast->isEnabled());
        QCOMPARE(shown, checks);
        QCOMPARE(ed->Frame2->txtTime->text(), timeText);
        QCOMPARE(ed->Frame2->txtFast->text(), bonusText);
        // The variant rows follow the count (three at load when none could be read).
        int enabledRows = 0;
        for (const QLineEdit* t : ed.page->T)
            enabledRows += t->isEnabled() ? 1 : 0;
        QCOMPARE(enabledRows, variants < 0 ? 3 : variants + 2);
        QVERIFY(!ed->Timer2->isActive());
        QVERIFY(ed->Frame3->isVisible());
    }

    // Question 1 of a loaded test: typed answers in their stored order, the case box as
    // stored, the attachment icon; the focus is left where it was.
    void loadedFirstQuestion()
    {
        // The key's leading 0 leaves the case box unticked; after it come answer and points in
        // pairs, b with 2 and a with 1. Type "5" is entry 4 of Combo2.
        OpenEditor ed({Question("Первый", "5", "0~b~2~a~1~", "2", "/data/clip.wav"), Question("Q2", "2", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        QCOMPARE(page->txtQ->Text(), QStringLiteral("Первый"));
        QCOMPARE(page->Combo2->currentIndex(), 4);
        QCOMPARE(page->lstVar->item(0)->text(), QStringLiteral("b"));
        QCOMPARE(page->lstVar->item(1)->text(), QStringLiteral("a"));
        QCOMPARE(page->lstVarBal->item(0)->text(), QStringLiteral("2"));
        QVERIFY(!page->Check1->isChecked());
        QCOMPARE(page->txtBall->text(), QStringLiteral("2"));
        QVERIFY(page->Image3->isVisible() && !page->Image2->isVisible());
        QVERIFY(!page->txtQ->hasFocus());
        QCOMPARE(page->txtNow->text(), QStringLiteral("1"));
    }

    // A test without questions, and one whose first type is damaged, open without harm.
    void loadedOddTests()
    {
        {
            OpenEditor ed({});
            QVERIFY(ed.Ready());
            QuestionPage* page = ed.page;
            // With no row to read, the page shows its default text for question 1.
            QCOMPARE(page->txtQ->Text(), QStringLiteral("Вопрос 1\r\n"));
            // With no question in either direction, both navigation buttons turn red instead of
            // moving.
            Click(page->Command3);
            QCOMPARE(ButtonBackColor(page->Command3), forms::Red);
            Click(page->Command4);
            QCOMPARE(ButtonBackColor(page->Command4), forms::Red);
            QVERIFY(ChooseEntry(page->Combo2, 4));
            // Neither choosing a type nor an explicit store may create a row in an empty table.
            page->StoreQuestion(page->CurrentRow(), StoreMode::Save);
            QCOMPARE(ed->questions.RowCount(), 0);
        }
        // The type "x" leaves Combo2 without a selection, but the question text is still shown.
        OpenEditor ed({Question("Q1", "x", "1")});
        QVERIFY(ed.Ready());
        QCOMPARE(ed.page->Combo2->currentIndex(), -1);
        QCOMPARE(ed.page->txtQ->Text(), QStringLiteral("Q1"));
    }

    // After the question count was lowered below the question on screen: nothing is
    // stored where no row is, the table keeps its rows, "<" leads back into it.
    void questionWithoutRow()
    {
        OpenEditor ed({Question("Q1", "2", "1"), Question("Q2", "2", "1"), Question("Q3", "5", "1~a~1~"),
                       Question("Q4", "2", "1")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        // Three steps forward lead from question 1 to question 4, whose row is index 3.
        for (int i = 0; i < 3; ++i)
            Click(page->Command3);
        QCOMPARE(page->txtNow->text(), QStringLiteral("4"));
        // Rows 0 and 1 remain while question 4 stays on screen, so the page now shows a question
        // that has no row.
        ed->questions.Resize(2);
        const teststore::QuestionTable before = ed->questions;

        // -1 is the mark for a question without a row.
        QCOMPARE(page->CurrentRow(), -1);
        // Switches to type 5 and on to type 3, so that changing the type is tried in both
        // directions without a row to write to.
        QVERIFY(ChooseEntry(page->Combo2, 4));
        QVERIFY(ChooseEntry(page->Combo2, 2));
        // The icon follows the new attachment although there is no row to hold the path; the
        // comparison below shows that the table did not change.
        page->AttachMedia(QStringLiteral("/data/a.jpg"));
        QVERIFY(page->Image2->isVisible());
        // Row 3 is past the two rows left, so this store must neither write nor extend the table.
        page->StoreQuestion(3, StoreMode::Save);
        Click(page->Command3);
        QCOMPARE(ButtonBackColor(page->Command3), forms::Red);
        QCOMPARE(page->txtNow->text(), QStringLiteral("4"));
        QCOMPARE(ed->questions, before);

        // Goes from question 4 straight to 2, the last one that has a row, and not to 3.
        Click(page->Command4);
        QCOMPARE(page->txtNow->text(), QStringLiteral("2"));
        QCOMPARE(page->txtQ->Text(), QStringLiteral("Q2"));
        QCOMPARE(ed->questions, before);
        Click(page->Command4);
        QCOMPARE(page->txtNow->text(), QStringLiteral("1"));
        QCOMPARE(ed->questions.RowCount(), 2);
    }

    // The attachment icons and the action frame.
    void attachmentActions()
    {
        OpenEditor ed({Question("Q1", "2", "1", "1", "/data/a.jpg"), Question("Q2", "2", "1", "1", "/data/b.txt")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        QVERIFY(page->Image3->isVisible());
        QVERIFY(page->framez->isHidden());
        // With an attachment present, the icon opens the action frame, and Command2 closes it
        // without changing anything.
        Click(page->Image3);
        QVERIFY(page->framez->isVisible());
        QCOMPARE(page->framez->title(), QStringLiteral(" Выберите действие:"));
        Click(page->Command2);
        QVERIFY(page->framez->isHidden());

        // Navigating does not hide the frame; its delete acts on the question on screen.
        Click(page->Image3);
        // The frame was opened on question 1 and the page now shows question 2, so the delete must
        // hit row 1 and leave row 0 with its picture.
        Click(page->Command3);
        QVERIFY(page->framez->isVisible());
        Click(page->Command5);
        // "0" is the stored form of having no attachment, and the icon changes back to Image2 with
        // it.
        QCOMPARE(ed.Get(FieldMedia, 1), QStringLiteral("0"));
        QCOMPARE(ed.Get(FieldMedia, 0), QStringLiteral("/data/a.jpg"));
        QVERIFY(page->Image2->isVisible() && page->Image3->isHidden());
        QVERIFY(page->framez->isHidden());
    }

    // The question's attachment and the background through the media picker.
    void pickedThroughThePicker()
    {
        testsupport::ProgramFolder folder;
        const QString jpg = FolderWithPicture(folder, QStringLiteral("a.jpg"), "JPEG");
        const QString gif = FolderWithPicture(folder, QStringLiteral("b.gif"), "GIF");
        QVERIFY(!jpg.isEmpty() && !gif.isEmpty());
        OpenEditor ed({Question("Q1", "2", "1"), Question("Q2", "2", "1", "1", "/data/old.avi")});
        QVERIFY(ed.Ready());
        QuestionPage* page = ed.page;
        TypeIntoQuestion(page, QStringLiteral("+"));

        // A click on the no-attachment icon: target 2, the path written at once.
        bool target = false;
        PickNext(folder.Path(), QStringLiteral("a.jpg"), 2, &target);
        Click(page->Image2);
        QVERIFY(target);
        QCOMPARE(ed.Get(FieldMedia, 0), jpg);
        QCOMPARE(ed.Get(FieldText, 0), QStringLiteral("Q1"));  // no store step
        QVERIFY(page->Image3->isVisible() && page->Image2->isHidden());

        // "Редактировать путь к файлу": the frame hidden, the picker again; cancelled.
        QVERIFY(testsupport::ActivateWindow(ed.window));
        Click(page->Command3);
        Click(page->Image3);
        target = false;
        PickNext(folder.Path(), QString(), 2, &target);
        Click(page->Command6);
        QVERIFY(target);
        QVERIFY(page->framez->isHidden());
        QCOMPARE(ed.Get(FieldMedia, 1), QStringLiteral("/data/old.avi"));

        // The background: target 4, only the label changes.
        QVERIFY(testsupport::ActivateWindow(ed.window));
        Click(ed->Command9);
        QCOMPARE(ed->lblPicture->text(), QStringLiteral("- Картинка выбрана -"));
        const teststore::QuestionTable before = ed->questions;
        target = false;
        PickNext(folder.Path(), QStringLiteral("b.gif"), 4, &target, 2);
        QVERIFY(testsupport::ActivateWindow(ed.window));
        Click(ed->Command8);
        QVERIFY(target);
        QCOMPARE(ed->lblPicture->text(), gif);
        QCOMPARE(ed->questions, before);
    }

    // Every way out shows the menu again and unloads the window.
    void leavingShowsTheMenu()
    {
        for (const bool closeBox : {false, true}) {
            OpenEditor ed({Question("Q1", "2", "1")});
            QVERIFY(ed.Ready());
            QSignalSpy menu(ed.window.data(), &frmMain::showMenuRequested);
            ReplaceText(ed->Frame2->txtNQ, QStringLiteral("7"));
            if (closeBox)
                ed->close();
            else
                Click(ed->Command1);
            QCOMPARE(menu.count(), 1);
            QTRY_VERIFY(ed.window.isNull());
        }

        frmMain window(QString{});
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy menu(&window, &frmMain::showMenuRequested);
        window.show();
        window.HideEditorAtStart();
        QCOMPARE(menu.count(), 1);
        QVERIFY(window.isHidden());
    }
};

ZORVIN_TEST(TestEditorWindow)
#include "TestEditorWindow.moc"
