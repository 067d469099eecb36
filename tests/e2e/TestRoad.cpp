// The road of one test through both programs, in one process with the real windows
// offscreen and real mouse and key events: the wizard creates a knowledge test with
// every answer type and every kind of attachment, the menu lists it, the editor window
// changes and saves it, a testee takes it in the runner's windows (one answer wrong),
// reviews the wrong answer and leaves, and the journal window shows and exports what
// the run left.

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "base/Clock.h"
#include "editor/MultiLineText.h"
#include "editor/QuestionPage.h"
#include "editor/frmConstr.h"
#include "editor/frmFiles.h"
#include "editor/frmMain.h"
#include "editor/frmMenu.h"
#include "forms/DirList.h"
#include "forms/FileList.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MediaPlayer.h"
#include "forms/MsgBox.h"
#include "forms/TextViewer.h"
#include "forms/Twips.h"
#include "journal/frmLog.h"
#include "run/QuestionLabel.h"
#include "run/core/RecoveryFile.h"
#include "run/frmBalls.h"
#include "run/frmChoice.h"
#include "run/frmHist.h"
#include "run/frmMain.h"
#include "run/frmPicture.h"
#include "tests/e2e/MediaClips.h"
#include "tests/editor/EditorFixture.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/BuiltModules.h"
#include "tests/support/EndRecorder.h"
#include "tests/support/ListItems.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TypeText.h"
#include "teststore/Cp1251.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"

using editortest::ChooseEntry;
using editortest::Click;
using editortest::ClickBox;
using editortest::FileBytes;
using editortest::ReplaceText;
using teststore::QuestionRecord;
using testsupport::ActivateWindow;
using testsupport::Items;
using testsupport::TypeText;

namespace {

const QString TestName = QStringLiteral("Физика 7");
const QString Testee = QStringLiteral("Петрова Анна. 7А");
const QString EditorTitle = QStringLiteral("ZorvinEditor");
const QString RunnerTitle = QStringLiteral("Zorvin v1.6");
const QString FirstText = QStringLiteral("Какие города - столицы?");
const QString ChangedText = QStringLiteral("Какие из этих городов - столицы государств?");
const QString NoteText = QStringLiteral("Столицы: Москва, Минск, Киев.");

// Media kinds and patterns of the picker, by their list indexes.
enum Kind { Pictures = 0, Sounds = 1, Videos = 2, Texts = 3 };
enum PicturePattern { Jpg = 0, Bmp = 1, Gif = 2 };

// The files an author picks, outside the program folder: a background, pictures in the
// three formats, a text, a sound and a video.
struct Media {
    testsupport::ProgramFolder dir;
    QString back, gif, jpg, note, tone, film;
    bool ok = false;

    Media()
    {
        const auto path = [this](const char* name) { return QDir::cleanPath(dir.File(QString::fromLatin1(name))); };
        back = path("back.bmp");
        gif = path("map.gif");
        jpg = path("city.jpg");
        note = path("note.txt");
        tone = path("tone.wav");
        film = path("film.avi");
        ok = testsupport::SavePicture(Drawing(QSize(96, 72), Qt::darkCyan), back, "BMP") &&
             testsupport::SavePicture(Drawing(QSize(40, 30), Qt::yellow), gif, "GIF") &&
             testsupport::SavePicture(Drawing(QSize(48, 36), Qt::darkGreen), jpg, "JPEG") &&
             dir.WriteFile(QStringLiteral("note.txt"), NoteText.toUtf8()) && e2e::MakeSound(tone) &&
             e2e::MakeVideo(film);
    }

    static QImage Drawing(QSize size, Qt::GlobalColor color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QPainter p(&image);
        p.fillRect(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2), Qt::white);
        return image;
    }
};

// What a list of the journal window shows, top to bottom.
QStringList Rows(const journal::EntryListView* list)
{
    QStringList rows;
    for (int i = 0; i < list->RowCount(); ++i)
        rows << list->RowText(i);
    return rows;
}

// Opens a folder in the picker's folder list as the author does: from the folder the
// list shows, a double-click on each next folder down the path.
bool OpenFolder(forms::DirList* list, const QString& folder)
{
    while (list->Path() != folder) {
        const QString current = list->Path();
        const QString prefix = current.endsWith(u'/') ? current : current + u'/';
        if (!folder.startsWith(prefix))
            return false;
        const QString next = folder.mid(prefix.size()).section(u'/', 0, 0);
        // The subfolders stand below the entry of the folder shown.
        QListWidgetItem* entry = nullptr;
        for (int i = list->currentRow() + 1; i < list->count() && !entry; ++i)
            if (list->item(i)->text().trimmed() == next)
                entry = list->item(i);
        if (!entry)
            return false;
        list->scrollToItem(entry);
        const QPoint at = list->visualItemRect(entry).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        if (list->Path() == current)
            return false;
    }
    return true;
}

bool ClickFile(forms::FileList* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    return true;
}

// Clicks `opener`; in the media picker that opens chooses the kind and the pattern, walks
// the folder list to the file's folder, clicks the file and "Открыть". Returns the
// target the picker was given, -1 when a step failed.
int PickThrough(QWidget* opener, int kind, int pattern, const QString& file)
{
    int target = -1;
    editortest::OnNextPicker([&](QDialog* modal) {
        auto* picker = qobject_cast<editor::frmFiles*>(modal);
        QVERIFY(picker);
        QVERIFY(ActivateWindow(picker));
        QCOMPARE(picker->Dir1->Path(), QStringLiteral("/"));
        if (kind != Pictures)
            QVERIFY(ChooseEntry(picker->Combo2, kind));
        if (pattern != 0)
            QVERIFY(ChooseEntry(picker->Combo1, pattern));
        const QString folder = QFileInfo(file).absolutePath();
        QVERIFY(OpenFolder(picker->Dir1, folder));
        QCOMPARE(picker->Label2->text(), folder);
        QCOMPARE(Items(picker->File1), QStringList{QFileInfo(file).fileName()});
        QVERIFY(ClickFile(picker->File1, QFileInfo(file).fileName()));
        QCOMPARE(picker->Label2->text(), file);
        QTRY_VERIFY(picker->Command1->isEnabled());
        target = int(picker->PickerTarget());
        Click(picker->Command1);
    });
    Click(opener);
    // The offscreen platform does not hand the activation back by itself.
    if (!ActivateWindow(opener->window()))
        return -1;
    return target;
}

// Marks a variant of the run window as a testee does: from elsewhere onto the label
// (a move to where the mouse already is reaches no window), then a click.
void MarkVariant(run::frmMain& m, int i)
{
    QTest::mouseMove(m.lblNQ);
    QTest::mouseMove(m.Vari[i], QPoint(4, 4));
    QTest::mouseClick(m.Vari[i], Qt::LeftButton, {}, QPoint(4, 4));
}

QuestionRecord Made(int n, const QString& text, const QString& type, const QString& key, const QString& points,
                    const QString& media)
{
    QuestionRecord q = teststore::NewQuestionDefaults(n);
    if (!text.isEmpty())
        q[teststore::FieldText] = text;
    q[teststore::FieldType] = type;
    q[teststore::FieldKey] = key;
    q[teststore::FieldPoints] = points;
    q[teststore::FieldMedia] = media;
    return q;
}

#define STEP(call)                      \
    do {                                \
        call;                           \
        if (QTest::currentTestFailed()) \
            return;                     \
    } while (false)

}  // namespace

class TestRoad : public QObject {
    Q_OBJECT

    testsupport::ProgramFolder folder_;
    Media media_;
    testsupport::MsgBoxQueue boxes_;
    testsupport::EndRecorder ends_;
    base::ManualClock clock_;  // 03-14-2026 09:30:00 until the road moves it on
    std::unique_ptr<editor::frmMenu> menu_;
    teststore::TestData made_;  // the test as the wizard wrote it

    QString TestFolder() const { return folder_.File(TestName); }

    void CreateInWizard();
    void ChangeInEditor();
    void TakeInRunner();
    void ReadInJournal();

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.IsValid());
        QVERIFY2(media_.ok, "the media to pick could not be made (is sox installed?)");
        testsupport::UseBuiltModules();
        // As both programs do: only their own exits end them.
        qApp->setQuitOnLastWindowClosed(false);
    }

    void road()
    {
        STEP(CreateInWizard());
        STEP(ChangeInEditor());
        STEP(TakeInRunner());
        STEP(ReadInJournal());
    }

    void cleanupTestCase() { menu_.reset(); }
};

// ---- The editor program: the wizard ---------------------------------------------------------

void TestRoad::CreateInWizard()
{
    forms::SetProgramTitle(EditorTitle);
    // As ZorvinEditor starts: the menu, then the hidden editor window.
    menu_ = std::make_unique<editor::frmMenu>(folder_.Path());
    editor::frmMenu& menu = *menu_;
    menu.ShowMenu();
    menu.EditorWindow()->HideEditorAtStart();
    QVERIFY(ActivateWindow(&menu));
    QCOMPARE(menu.Combo1->count(), 0);
    QVERIFY(!menu.Command2->isEnabled());

    Click(menu.Command3);  // "СОЗДАНИЕ НОВОГО ТЕСТА"
    editor::frmConstr* w = menu.Wizard();
    QVERIFY(w && w->isVisible() && menu.isHidden());
    QVERIFY(ActivateWindow(w));

    // Step 1: the background; a knowledge test with the bands of a new test.
    QVERIFY(!w->Command1->isEnabled());
    QCOMPARE(PickThrough(w->Command10, Pictures, Bmp, media_.back), 3);
    QCOMPARE(w->lblPicture->text(), media_.back);
    QCOMPARE(w->Combo3->currentIndex(), 1);
    Click(w->Command1);
    QCOMPARE(w->Step(), 2);

    // Step 2: the name, five questions of four variants, the wrong-answer report.
    ReplaceText(w->Frame2->txtName, TestName);
    ReplaceText(w->Frame2->txtNQ, QStringLiteral("5"));
    QVERIFY(ChooseEntry(w->Frame2->Combo1, 2));
    ClickBox(w->Frame2->CheckNAns);
    QVERIFY(w->Frame2->chkShield->isChecked() && !w->Frame2->chkBlock->isChecked() && !w->Frame2->chkTime->isChecked());
    Click(w->Command1);
    QCOMPARE(w->Step(), 3);
    editor::QuestionPage* page = w->Frame3;

    // 1: several right variants (1 and 3), 2 points, a GIF picture.
    editortest::TypeIntoQuestion(page, FirstText);
    QVERIFY(ChooseEntry(page->Combo2, 0));
    QVERIFY(page->C[0]->isChecked());
    ClickBox(page->C[2]);
    ReplaceText(page->txtBall, QStringLiteral("2"));
    QCOMPARE(PickThrough(page->Image2, Pictures, Gif, media_.gif), 1);
    QVERIFY(page->Image3->isVisible() && page->Image2->isHidden());
    Click(page->Command3);
    QCOMPARE(w->txtNow->text(), QStringLiteral("2"));

    // 2: one right variant (2), a text.
    QCOMPARE(page->Combo2->currentIndex(), 1);
    ClickBox(page->O[1]);
    QCOMPARE(PickThrough(page->Image2, Texts, 0, media_.note), 1);
    Click(page->Command3);

    // 3: points per marked variant 2, -1, 3, 0, a sound.
    QVERIFY(ChooseEntry(page->Combo2, 2));
    ReplaceText(page->B[0], QStringLiteral("2"));
    ReplaceText(page->B[1], QStringLiteral("-1"));
    ReplaceText(page->B[2], QStringLiteral("3"));
    QCOMPARE(PickThrough(page->Image2, Sounds, 0, media_.tone), 1);
    Click(page->Command3);

    // 4: points of the one marked variant 0, 4, 1, 0, a video.
    QVERIFY(ChooseEntry(page->Combo2, 3));
    QCOMPARE(page->B[0]->text(), QStringLiteral("0"));
    ReplaceText(page->B[1], QStringLiteral("4"));
    ReplaceText(page->B[2], QStringLiteral("1"));
    QCOMPARE(PickThrough(page->Image2, Videos, 0, media_.film), 1);
    Click(page->Command3);

    // 5: a typed answer, letter case not minded, two accepted answers, a JPEG picture.
    QVERIFY(ChooseEntry(page->Combo2, 4));
    ClickBox(page->Check1);
    QVERIFY(!page->Check1->isChecked());
    for (const auto& [answer, points] : {std::pair{QStringLiteral("Москва"), QStringLiteral("3")},
                                         std::pair{QStringLiteral("Moscow"), QStringLiteral("1")}}) {
        Click(page->Command15);  // the wizard's "ДОБАВИТЬ ВАРИАНТ"
        ReplaceText(page->txtVar, answer);
        ReplaceText(page->txtVarBal, points);
        Click(page->Command16);  // the wizard's "ДОБАВИТЬ"
    }
    QCOMPARE(Items(page->lstVar), (QStringList{"Москва", "Moscow"}));
    QCOMPARE(Items(page->lstVarBal), (QStringList{"3", "1"}));
    QCOMPARE(PickThrough(page->Image2, Pictures, Jpg, media_.jpg), 1);

    Click(w->Command1);
    QVERIFY(w->SavePromptShown());
    QCOMPARE(boxes_.Count(), 0);
    boxes_.Answer(forms::Ok);
    Click(w->Command7);  // "Да"
    QCOMPARE(boxes_.LastPrompt(), QStringLiteral("Тест создан и готов к работе."));
    QCOMPARE(boxes_.LastTitle(), EditorTitle);
    QTRY_VERIFY(!menu.Wizard());
    QVERIFY(menu.isVisible());
    QCOMPARE(menu.Combo1->currentText(), TestName);
    QVERIFY(menu.Command2->isEnabled());

    // The folder holds the test, its background and one copy per attachment, nothing else.
    QCOMPARE(QDir(TestFolder()).entryList(QDir::Files, QDir::Name),
             (QStringList{"1.pzv", "2.txt", "3.wav", "4.avi", "5.pzv", "bck.pzv", "data.tzv", "tst.tzv"}));
    QCOMPARE(teststore::ReadTestFolder(TestFolder(), made_), teststore::ReadStatus::Ok);
    teststore::TestData expected;
    expected.List8 = QStringList{"5", "4", "1", "0", "0", "0", "0", "1", "tst"};
    expected.table.AppendRow(Made(1, QStringLiteral("Вопрос 1\r\n") + FirstText, "1", "13", "2", media_.gif));
    expected.table.AppendRow(Made(2, {}, "2", "2", "1", media_.note));
    // Leaving a question stores the sum of the positive variant points; the save stores
    // only the question on screen again.
    expected.table.AppendRow(Made(3, {}, "3", "2~-1~3~0~0~0~", "5", media_.tone));
    expected.table.AppendRow(Made(4, {}, "4", "0~4~1~0~0~0~", "4", media_.film));
    expected.table.AppendRow(Made(5, {}, "5", "0~Москва~3~Moscow~1~", "3", media_.jpg));
    expected.lstTst = QStringList{"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
    QCOMPARE(made_, expected);
    QCOMPARE(FileBytes(TestFolder() + "/bck.pzv"), FileBytes(media_.back));
    QCOMPARE(FileBytes(TestFolder() + "/1.pzv"), FileBytes(media_.gif));
    QCOMPARE(FileBytes(TestFolder() + "/2.txt"), FileBytes(media_.note));
    QCOMPARE(FileBytes(TestFolder() + "/3.wav"), FileBytes(media_.tone));
    QCOMPARE(FileBytes(TestFolder() + "/4.avi"), FileBytes(media_.film));
    QCOMPARE(FileBytes(TestFolder() + "/5.pzv"), FileBytes(media_.jpg));
}

// ---- The editor program: the editor window ----------------------------------------------------

void TestRoad::ChangeInEditor()
{
    editor::frmMenu& menu = *menu_;
    editor::frmMain* ed = editortest::OpenThroughMenu(menu, TestName);
    QVERIFY(ed);
    QVERIFY(menu.isHidden());
    editor::QuestionPage* page = ed->Frame3;
    QCOMPARE(ed->Frame2->txtName->text(), TestName);
    QCOMPARE(page->txtQ->Text(), QStringLiteral("Вопрос 1\r\n") + FirstText);
    QCOMPARE(page->Combo2->currentIndex(), 0);
    QVERIFY(page->C[0]->isChecked() && !page->C[1]->isChecked() && page->C[2]->isChecked());
    QCOMPARE(page->txtBall->text(), QStringLiteral("2"));
    QVERIFY(page->Image3->isVisible());
    QCOMPARE(ed->Frame2->Combo1->currentText(), QStringLiteral("4"));
    QVERIFY(ed->Frame2->chkShield->isChecked() && ed->Frame2->CheckNAns->isChecked());

    // A new question text and 3 points for question 1.
    Click(page->txtQ->viewport());
    QTest::keyClick(page->txtQ, Qt::Key_A, Qt::ControlModifier);
    TypeText(page->txtQ, ChangedText);
    ReplaceText(page->txtBall, QStringLiteral("3"));
    boxes_.Answer(forms::Ok);
    Click(ed->Command7);  // "Сохранить"
    QCOMPARE(boxes_.LastPrompt(), QStringLiteral("Тест успешно изменён."));
    QCOMPARE(boxes_.LastTitle(), EditorTitle);
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(menu.Combo1->currentText(), TestName);

    teststore::TestData saved;
    QCOMPARE(teststore::ReadTestFolder(TestFolder(), saved), teststore::ReadStatus::Ok);
    teststore::TestData expected = made_;
    expected.table.Set(teststore::FieldText, 0, ChangedText);
    expected.table.Set(teststore::FieldPoints, 0, QStringLiteral("3"));
    QCOMPARE(saved, expected);
    made_ = saved;
    // Without a new background the old one stays; the attachments are copied again.
    QCOMPARE(FileBytes(TestFolder() + "/bck.pzv"), FileBytes(media_.back));
    QCOMPARE(FileBytes(TestFolder() + "/1.pzv"), FileBytes(media_.gif));
    QCOMPARE(boxes_.Count(), 2);
}

// ---- The runner program ------------------------------------------------------------------------

void TestRoad::TakeInRunner()
{
    forms::SetProgramTitle(RunnerTitle);
    run::frmMain m(folder_.Path());
    m.Load();
    run::frmChoice* choice = m.Choice();
    QVERIFY(choice->isVisible() && m.isHidden());
    QVERIFY(ActivateWindow(choice));
    QCOMPARE(choice->Combo1->count(), 1);
    QVERIFY(ChooseEntry(choice->Combo1, 0));
    QCOMPARE(choice->Combo1->currentText(), TestName);
    Click(choice->Text1);
    TypeText(choice->Text1, Testee);
    Click(choice->Command1);  // "ОК"

    const QString copies = TestFolder() + u'/';
    const auto onScreen = [&m](int n) {
        return QTest::qWaitFor(
            [&] {
                return m.isVisible() && !m.Timer1->isActive() && m.lblNQ->text() == QStringLiteral("Вопрос №%1").arg(n);
            },
            10000);
    };
    const auto saved = [&] {
        QStringList lines;
        run::ReadRecoveryFile(folder_.Path(), lines);
        return lines;
    };

    // 1: the changed text, four variants, the GIF in the viewer; variants 1 and 3, right.
    QVERIFY(onScreen(1));
    QVERIFY(choice->isHidden());
    clock_.Tick(95);  // the testee thinks a while
    QCOMPARE(m.lblTestName->text(), TestName);
    QCOMPARE(m.lblFIO->text(), Testee);
    QCOMPARE(m.lblQ->text(), ChangedText);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m.Vari[i]->isVisible(), i < 4);
    QCOMPARE(m.Vari[3]->text(), QStringLiteral("Вариант 4"));
    run::frmPicture* viewer = m.Picture();
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Картинка к вопросу"));
    QVERIFY(viewer->Image1->HasPicture());
    QVERIFY(!run::RecoveryFileExists(folder_.Path()));
    MarkVariant(m, 0);
    MarkVariant(m, 2);
    Click(m.Label3);  // the decorated "ОТВЕТИТЬ"

    // 2: the text in the viewer; variant 1 instead of 2, wrong.
    QVERIFY(onScreen(2));
    const QStringList afterFirst = saved();
    QCOMPARE(afterFirst, (QStringList{TestName, Testee, "Дата 03-14-2026.", "3", "1", "0"}));
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Прикрепленный текст"));
    QCOMPARE(viewer->text1->Text(), NoteText);
    MarkVariant(m, 0);
    Click(m.Label3);

    // 3: the sound plays in the player; variants 1 and 3 for 2 + 3 points.
    QVERIFY(onScreen(3));
    QVERIFY(viewer->isHidden());
    QVERIFY(m.WM1->isVisible());
    QCOMPARE(m.WM1->Url(), copies + "3.wav");
    QCOMPARE(m.WM1->height(), forms::Px(495));
    MarkVariant(m, 0);
    MarkVariant(m, 2);
    Click(m.Label3);

    // 4: the video plays; variant 2 for its 4 points.
    QVERIFY(onScreen(4));
    QCOMPARE(m.WM1->Url(), copies + "4.avi");
    QCOMPARE(m.WM1->height(), forms::Px(4455));
    QVERIFY(m.WM1->HasPlayer());
    QTRY_VERIFY_WITH_TIMEOUT(m.WM1->HasVideo(), 20000);
    QCOMPARE(m.WM1->ErrorString(), QString());
    MarkVariant(m, 1);
    Click(m.Label3);

    // 5: the JPEG in the viewer and the answer box; typed in small letters, right.
    QVERIFY(onScreen(5));
    QVERIFY(m.WM1->Url().isEmpty() && m.WM1->isHidden());
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Картинка к вопросу"));
    QVERIFY(m.txtKeybText->isVisible() && m.Vari[0]->isHidden());
    Click(m.txtKeybText);
    TypeText(m.txtKeybText, QStringLiteral("москва"));
    Click(m.lblKeybOK);

    // The result: 3 + 0 + 5 + 4 + 3 of 3 + 1 + 5 + 4 + 3, "Отлично".
    run::frmBalls* balls = m.Balls();
    QTRY_VERIFY(balls->isVisible());
    QVERIFY(m.isHidden() && viewer->isHidden());
    QCOMPARE(saved().value(3), QStringLiteral("15"));
    QVERIFY(ActivateWindow(balls));
    QCOMPARE(balls->Label2->text(), TestName);
    QCOMPARE(balls->Label5->text(), Testee);
    QCOMPARE(balls->lblBall->text(), QStringLiteral("Набрано баллов 15 из 16, успешность 93%."));
    QCOMPARE(balls->lblBonus->text(), QString());
    QTRY_VERIFY(balls->o5->isVisible());
    QVERIFY(balls->o4->isHidden() && balls->o1->isHidden());

    // The review: the one wrong answer, its right variant light yellow.
    QCOMPARE(balls->Command2->width(), forms::Px(1875));
    QVERIFY(balls->Command1->isVisible() && balls->Command1->isEnabled());
    Click(balls->Command1);  // "НЕПРАВИЛЬНЫЕ ОТВЕТЫ"
    QTRY_VERIFY(balls->Review() && balls->Review()->isVisible());
    run::frmHist* hist = balls->Review();
    QCOMPARE(hist->lblNumN->text(), QStringLiteral("1"));
    QCOMPARE(hist->lblAllQ->text(), QStringLiteral("5"));
    QCOMPARE(hist->txtQ->Text(), QStringLiteral("Вопрос 2"));
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(hist->txtV[k]->isVisible(), k < 4);
        QCOMPARE(hist->txtV[k]->Text(), QStringLiteral("Вариант %1").arg(k + 1));
        QCOMPARE(run::BoxColour(hist->txtV[k]) == run::frmHist::RightColour, k == 1);
    }
    Click(hist->Command3);  // ">": there is no second one
    QCOMPARE(hist->txtNQ->text(), QStringLiteral("1"));
    Click(hist->Command1);  // "ЗАКРЫТЬ"
    QTRY_VERIFY(!balls->Review());

    QVERIFY(ActivateWindow(balls));
    QVERIFY(balls->o5->isVisible());
    QCOMPARE(ends_.Count(), 0);
    Click(balls->Command2);  // "ВЫХОД"
    QCOMPARE(ends_.Count(), 1);
    QVERIFY(!run::RecoveryFileExists(folder_.Path()));
    QCOMPARE(boxes_.Count(), 2);  // the runner asked nothing
}

// ---- The editor program: the journal window ----------------------------------------------------

void TestRoad::ReadInJournal()
{
    forms::SetProgramTitle(EditorTitle);
    QFile file(teststore::JournalPath(folder_.Path()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = teststore::FromCp1251(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    // The run start, then the result; the empty piece after the last line end.
    QCOMPARE(lines.size(), 11);
    const QString separator(42, u'-');
    QCOMPARE(lines, (QStringList{"Пользователь " + Testee + " начал тестирование", "Дата 03-14-2026. Время 09:30:00.",
                                 separator, TestName, Testee, "Набрано баллов 15 из 16, успешность 93%.",
                                 "Бонус за быстрое прохождение отключен", "Время прохождения теста: 1:35",
                                 "Дата 03-14-2026. Время 09:31:35.", separator, QString()}));

    // The entries of each view: the result line reads as two.
    const QStringList all{lines[0],          lines[1], separator, TestName, Testee,   "Набрано баллов 15 из 16",
                          "успешность 93%.", lines[6], lines[7],  lines[8], separator};

    // Opened from the menu's panel, the window shows each view with its newest entry chosen.
    editor::frmMenu& menu = *menu_;
    QVERIFY(ActivateWindow(&menu));
    Click(menu.Command7);  // ">"
    QVERIFY(menu.Command8->isEnabled());
    bool shown = false;
    testsupport::OnNextModal([&](QWidget* modal) {
        auto* log = qobject_cast<journal::frmLog*>(modal);
        const auto check = [&] {
            QVERIFY(log);
            QVERIFY(ActivateWindow(log));
            const journal::EntryListView* lists[3] = {log->List1, log->List2, log->List3};
            const QStringList expected[3] = {all, all.mid(3), all.mid(0, 3)};
            for (int view : {0, 1, 2}) {
                if (view != 0)
                    QVERIFY(ChooseEntry(log->Combo1, view));
                for (int i = 0; i < 3; ++i)
                    QCOMPARE(lists[i]->isVisible(), i == view);
                QCOMPARE(Rows(lists[view]), expected[view]);
                QCOMPARE(lists[view]->CurrentRow(), expected[view].size() - 1);
                QCOMPARE(log->Command3->isEnabled(), view == 1);
            }
            shown = true;
        };
        check();
        if (log)
            Click(log->Command1);  // "Назад"
        if (modal->isVisible())
            modal->close();
    });
    Click(menu.Command8);  // "Журнал"
    QVERIFY(shown);
    QVERIFY(menu.isVisible());

    // The export of view 1: the headers and the one result row.
    auto sheet = std::make_shared<journal_tests::SpreadsheetLog>();
    journal::frmLog log(folder_.Path(), nullptr, journal_tests::RecordingFactory(sheet));
    log.show();
    QVERIFY(ActivateWindow(&log));
    QVERIFY(ChooseEntry(log.Combo1, 1));
    Click(log.Command3);  // "Экспорт в Excel"
    QCOMPARE(sheet->created, 1);
    QCOMPARE(sheet->calls.first(), QStringLiteral("AddWorkbook"));
    QCOMPARE(sheet->calls.last(), QStringLiteral("MakeVisible"));
    QMap<QString, QString> cells{{"A1", "Название теста:"},
                                 {"B1", "Даные о тестируемом:"},
                                 {"C1", "Баллы:"},
                                 {"D1", "Успешность:"},
                                 {"E1", "Бонус:"},
                                 {"F1", "Время прохождения:"},
                                 {"G1", "Дата и время тестирования:"},
                                 {"A2", TestName},
                                 {"B2", Testee},
                                 {"C2", " 15 из 16"},
                                 {"D2", " 93%."},
                                 {"E2", "Бонус за быстрое прохождение отключен"},
                                 {"F2", " 1:35"},
                                 {"G2", lines[8]}};
    QCOMPARE(sheet->cells, cells);
    QCOMPARE(boxes_.Count(), 2);
    QCOMPARE(ends_.Count(), 1);
}

QTEST_MAIN(TestRoad)
#include "TestRoad.moc"
