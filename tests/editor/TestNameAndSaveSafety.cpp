#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor/ForbiddenCharacters.h"
#include "editor/MultiLineText.h"
#include "editor/QuestionPage.h"
#include "editor/frmConstr.h"
#include "editor/frmFiles.h"
#include "editor/frmMenu.h"
#include "forms/DirList.h"
#include "forms/FileList.h"
#include "forms/Image.h"
#include "forms/MsgBox.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"
#include "teststore/TestFolder.h"
#include "teststore/TestName.h"

using namespace editor;
using namespace editortest;
using teststore::TestData;
using testsupport::ProgramFolder;

namespace {

const QString Saved = QStringLiteral("Тест успешно изменён.");

// Clicks `opener`, and in the media picker that opens picks a text file with the mouse:
// the kind "Текст", the folder, the file, "Открыть". False when a step failed.
bool PickText(QWidget* opener, const QString& folder, const QString& name)
{
    bool picked = false;
    OnNextPicker([&](QDialog* modal) {
        auto* picker = qobject_cast<frmFiles*>(modal);
        if (!picker || !testsupport::ActivateWindow(picker) || !ChooseEntry(picker->Combo2, 3) ||
            !picker->Dir1->SetPath(folder))
            return;
        const QList<QListWidgetItem*> found = picker->File1->findItems(name, Qt::MatchExactly);
        if (found.isEmpty())
            return;
        QTest::mouseClick(picker->File1->viewport(), Qt::LeftButton, {},
                          picker->File1->visualItemRect(found.first()).center());
        if (!picker->Command1->isEnabled())
            return;
        Click(picker->Command1);
        picked = true;
    });
    Click(opener);
    return picked && testsupport::ActivateWindow(opener->window());
}

}  // namespace

// Names a run could not be resumed under, or that would forge journal lines, and saves
// that cannot write both data files.
class TestNameAndSaveSafety : public QObject {
    Q_OBJECT
private slots:
    void saveRefusesName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("characters the code page lacks") << "Тест 中文" << ForbiddenCharacterMessage;
        QTest::newRow("line break") << "Тест\nдва" << ForbiddenCharacterMessage;
        QTest::newRow("action line") << "Пользователь Хакер вышел из тестирования"
                                     << teststore::TestNameReadsAsJournalLine;
        QTest::newRow("date line") << "Дата 01-01-2020. Время 00:00:00." << teststore::TestNameReadsAsJournalLine;
        QTest::newRow("separator after a comma")
            << "Физика, " + QString(42, u'-') << teststore::TestNameReadsAsJournalLine;
    }

    // "Сохранить" refuses the name before anything is written; the window keeps the test.
    void saveRefusesName()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        QVERIFY(WriteTest(folder, "A", TestData{Settings(), {}, KnowledgeGrading()}));
        const QByteArray before = FileBytes(folder.File("A/data.tzv"));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        ed->Frame2->txtName->setText(name);
        TypeIntoQuestion(ed->Frame3, "!");
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), message);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        QVERIFY(ed->isVisible() && menu.isHidden());
        QCOMPARE(FileBytes(folder.File("A/data.tzv")), before);
        QCOMPARE(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"A"});
        QCOMPARE(ed->Frame3->txtQ->Text(), QStringLiteral("Вопрос 1\r\n!"));
    }

    // The wizard's name check takes out what the code page lacks as it does the seven
    // forbidden characters: one message, the rest kept in order.
    void wizardRemovesCharactersTheCodePageLacks()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        frmMenu menu(folder.Path());
        menu.show();
        QVERIFY(testsupport::ActivateWindow(&menu));
        Click(menu.Command3);
        frmConstr* w = menu.Wizard();
        QVERIFY(w);
        boxes.Answer(forms::Ok);
        w->Frame2->txtName->setText(QStringLiteral("Тест 中文 №1 😀?"));
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), ForbiddenCharacterMessage);
        QCOMPARE(w->Frame2->txtName->text(), QStringLiteral("Тест  №1 "));
        QCOMPARE(w->Frame2->txtName->cursorPosition(), int(w->Frame2->txtName->text().size()));
        w->close();
    }

    // A tst.tzv that cannot be replaced keeps the old data.tzv too: the folder never
    // holds new questions beside old grading lines. The message says the files stayed.
    void failedSaveReplacesNeitherDataFile()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        TestData test{Settings("1"), {}, KnowledgeGrading()};
        test.table.AppendRow(Question("Q1", "2", "1"));
        QVERIFY(WriteTest(folder, "A", test));
        const QByteArray before = FileBytes(folder.File("A/data.tzv"));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        // A folder in its place: tst.tzv cannot be replaced.
        QVERIFY(QFile::remove(folder.File("A/tst.tzv")));
        QVERIFY(QDir().mkpath(folder.File("A/tst.tzv")));
        TypeIntoQuestion(ed->Frame3, "!");

        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Тест не сохранён:\n"
                                                    "не удалось записать файл ") +
                                         folder.File("A/tst.tzv") +
                                         QStringLiteral("\nФайлы теста в папке остались прежними.\n"
                                                        "Окно редактора остаётся открытым, введённое не потеряно."));
        QVERIFY(ed->isVisible() && menu.isHidden());
        QCOMPARE(FileBytes(folder.File("A/data.tzv")), before);
        QCOMPARE(QDir(folder.File("A")).entryList(QDir::Files), QStringList{"data.tzv"});
    }

    // Attachment references are paths in data.tzv, which every testee may write. A save
    // copies from such a path only a file the author picked while editing: planted paths
    // (the author's key, a sparse file of 3 GiB) leave the folder's copies as they are,
    // and saved under a new name the test takes the old folder's copies, never the paths.
    void onlyPickedAttachmentsAreCopied()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        ProgramFolder home;
        QVERIFY(home.WriteFile("id_rsa.txt", "PRIVATE KEY") && home.WriteFile("note.txt", "заметка"));
        {
            QFile huge(home.File("huge.avi"));
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(3) << 30));
        }
        TestData test{Settings("3"), {}, KnowledgeGrading()};
        test.table.AppendRow(Question("Q1", "2", "1", "1", home.File("id_rsa.txt")));
        test.table.AppendRow(Question("Q2", "2", "1", "1", home.File("huge.avi")));
        test.table.AppendRow(Question("Q3", "2", "1", "1", home.File("id_rsa.txt")));
        // The planted test: its data files, and a testee's placeholder for question 1.
        QVERIFY(teststore::WriteTestFolder(folder.File("T"), test, QString(), {}).Ok());
        QVERIFY(folder.WriteFile("T/1.txt", "placeholder"));
        frmMenu menu(folder.Path());
        menu.show();

        frmMain* ed = OpenThroughMenu(menu, "T");
        QVERIFY(ed);
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), Saved);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(FileBytes(folder.File("T/1.txt")), QByteArray("placeholder"));
        QCOMPARE(QDir(folder.File("T")).entryList(QDir::Files), (QStringList{"1.txt", "data.tzv", "tst.tzv"}));

        // Picked again now, question 1's file is copied.
        ed = OpenThroughMenu(menu, "T");
        QVERIFY(ed);
        Click(ed->Frame3->Image3);
        QVERIFY(PickText(ed->Frame3->Command6, home.Path(), "note.txt"));
        QCOMPARE(ed->questions.Get(teststore::FieldMedia, 0), home.File("note.txt"));
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), Saved);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(FileBytes(folder.File("T/1.txt")), QByteArray("заметка"));

        // Under a new name: what the old folder holds, and nothing from the paths.
        ed = OpenThroughMenu(menu, "T");
        QVERIFY(ed);
        ed->Frame2->txtName->setText("U");
        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Тест изменён, но не все файлы удалось скопировать:\n"
                                                    "вопрос 2: не удалось скопировать файл ") +
                                         folder.File("T/2.avi") +
                                         QStringLiteral("\nвопрос 3: не удалось скопировать файл ") +
                                         folder.File("T/3.txt"));
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(QDir(folder.File("U")).entryList(QDir::Files), (QStringList{"1.txt", "data.tzv", "tst.tzv"}));
        QCOMPARE(FileBytes(folder.File("U/1.txt")), QByteArray("заметка"));
    }

    // A test folder swapped for a link to a folder elsewhere while it is edited: the save
    // writes nothing there and says the folder cannot be written; the window keeps the test.
    void saveRefusesAFolderThatBecameALink()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        ProgramFolder outside;
        QVERIFY(WriteTest(folder, "A", TestData{Settings(), {}, KnowledgeGrading()}));
        const QByteArray before = FileBytes(folder.File("A/data.tzv"));
        frmMenu menu(folder.Path());
        menu.show();
        frmMain* ed = OpenThroughMenu(menu, "A");
        QVERIFY(ed);
        QVERIFY(QDir().rename(folder.File("A"), outside.File("A")));
        QVERIFY(QFile::link(outside.File("A"), folder.File("A")));
        TypeIntoQuestion(ed->Frame3, "!");

        boxes.Answer(forms::Ok);
        Click(ed->Command7);
        QCOMPARE(boxes.LastPrompt(), QStringLiteral("Тест не сохранён:\nне удалось создать папку ") + folder.File("A") +
                                         QStringLiteral("\nФайлы теста в папке остались прежними.\n"
                                                        "Окно редактора остаётся открытым, введённое не потеряно."));
        QVERIFY(ed->isVisible() && menu.isHidden());
        QCOMPARE(FileBytes(outside.File("A/data.tzv")), before);
        QCOMPARE(QDir(outside.File("A")).entryList(QDir::Files), (QStringList{"data.tzv", "tst.tzv"}));
    }
};

ZORVIN_TEST(TestNameAndSaveSafety)
#include "TestNameAndSaveSafety.moc"
