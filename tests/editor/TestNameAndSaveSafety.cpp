#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor/ForbiddenCharacters.h"
#include "editor/MultiLineText.h"
#include "editor/QuestionPage.h"
#include "editor/frmConstr.h"
#include "editor/frmMenu.h"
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
        frmMenu menu(folder.path());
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
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"A"});
        QCOMPARE(ed->Frame3->txtQ->Text(), QStringLiteral("Вопрос 1\r\n!"));
    }

    // The wizard's name check takes out what the code page lacks as it does the seven
    // forbidden characters: one message, the rest kept in order.
    void wizardRemovesCharactersTheCodePageLacks()
    {
        testsupport::MsgBoxQueue boxes;
        ProgramFolder folder;
        frmMenu menu(folder.path());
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
        frmMenu menu(folder.path());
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
};

ZORVIN_TEST(TestNameAndSaveSafety)
#include "TestNameAndSaveSafety.moc"
