// The editor's windows: the start menu in its three states, the editor window's pages
// (both kinds of grading, every answer type), the wizard's steps, the media picker, the
// journal window and the about box.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editor/GradingEditor.h"
#include "editor/QuestionPage.h"
#include "editor/frmAbout.h"
#include "editor/frmConstr.h"
#include "editor/frmFiles.h"
#include "editor/frmMain.h"
#include "editor/frmMenu.h"
#include "forms/DirList.h"
#include "forms/FileList.h"
#include "forms/MediaPlayer.h"
#include "forms/MsgBox.h"
#include "journal/frmLog.h"
#include "tests/screenshots/Camera.h"
#include "tests/screenshots/SampleTests.h"

namespace screenshots {

namespace {

// Opens a listed test as the author does: the chooser, the name, "OK".
editor::frmMain* OpenTest(editor::frmMenu& menu, const QString& name)
{
    menu.ExpandMenu();
    const int index = menu.Combo1->findText(name);
    // findText gives -1 for a name that is not listed; the caller gets null and records the
    // failure.
    if (index < 0)
        return nullptr;
    menu.Combo1->setCurrentIndex(index);
    QTest::mouseClick(menu.Command5, Qt::LeftButton);
    editor::frmMain* window = menu.EditorWindow();
    // Being visible is not enough: the window counts as open only once Timer2 has stopped as well.
    // After 5 s without both, the result is null.
    if (!QTest::qWaitFor([window] { return window->isVisible() && !window->Timer2->isActive(); }, 5000))
        return nullptr;
    return window;
}

void Leave(editor::frmMain* window)
{
    // The window is deleted once it has closed.
    QPointer<editor::frmMain> gone(window);
    // The guard above has to exist before this click, because the click may lead to the deletion.
    // It turns null by itself when the window is destroyed, which ends the wait; after 10 s the
    // run goes on regardless.
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    Camera::WaitFor([&gone] { return gone.isNull(); });
}

}  // namespace

// Plays one long session on a single menu, so the order of the steps matters: each shot shows the
// state the earlier clicks left behind. The folder holds the tests and receives the journal; the
// sources folder supplies the media files for the picker. A test or wizard that does not open
// costs only its own shots.
void EditorShots(Camera& cam, const QString& folder, const QString& sources)
{
    forms::SetProgramTitle(QStringLiteral("ZorvinEditor"));

    editor::frmMenu menu(folder);
    menu.ShowMenu();
    menu.EditorWindow()->HideEditorAtStart();
    // Window settles the display before it measures and grabs, so the clicks between shots need no
    // waits of their own.
    cam.Window(QStringLiteral("editor_menu_collapsed"), &menu);
    QTest::mouseClick(menu.Command2, Qt::LeftButton);
    cam.Window(QStringLiteral("editor_menu_expanded"), &menu);
    QTest::mouseClick(menu.Command4, Qt::LeftButton);
    QTest::mouseClick(menu.Command7, Qt::LeftButton);
    cam.Window(QStringLiteral("editor_menu_panel"), &menu);
    QTest::mouseClick(menu.Command7, Qt::LeftButton);

    if (editor::frmMain* window = OpenTest(menu, KnowledgeTest)) {
        editor::QuestionPage* page = window->Frame3;
        // The names follow the order of the questions in the sample test; reordering the questions
        // there would mislabel the pictures.
        const char* types[] = {"1_multiple_choice", "2_single_choice", "3_multiple_weighted", "4_single_weighted",
                               "5_typed_answer"};
        // The first question is already on the page, so the step forward is skipped for i = 0.
        // Five shots take four steps and end on the typed answer, which the adding shot below
        // relies on.
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                page->NextQuestion();
            cam.Window(QStringLiteral("editor_question_%1").arg(QLatin1String(types[i])), window);
        }
        page->StartAddingAnswer();
        cam.Window(QStringLiteral("editor_question_5_typed_adding"), window);
        page->CancelAddingAnswer();
        // Four steps back undo the four forward, from question 5 to question 1, whose attachment
        // actions are shown next.
        for (int i = 0; i < 4; ++i)
            page->PreviousQuestion();
        page->ShowMediaActions();
        cam.Window(QStringLiteral("editor_question_attachment_actions"), window);
        page->CloseMediaActions();
        QTest::mouseClick(window->Command9, Qt::LeftButton);
        cam.Window(QStringLiteral("editor_background_knowledge"), window);
        QTest::mouseClick(window->Command10, Qt::LeftButton);
        cam.Window(QStringLiteral("editor_settings"), window);
        Leave(window);
    } else {
        cam.Fail(QStringLiteral("the knowledge test did not open"));
    }

    if (editor::frmMain* window = OpenTest(menu, PsychologicalTest)) {
        QTest::mouseClick(window->Command9, Qt::LeftButton);
        // Rows count from 0, so this is the second conclusion; the selection is then applied by a
        // direct call before the shot.
        window->grading->lstPsy1->setCurrentRow(1);
        window->grading->SelectConclusionRange(window->grading->lstPsy1);
        cam.Window(QStringLiteral("editor_background_psychological"), window);
        Leave(window);
    } else {
        cam.Fail(QStringLiteral("the psychological test did not open"));
    }

    QTest::mouseClick(menu.Command3, Qt::LeftButton);
    if (editor::frmConstr* wizard = menu.Wizard()) {
        cam.Window(QStringLiteral("wizard_step1"), wizard);
        wizard->Combo3->setCurrentIndex(0);
        cam.Window(QStringLiteral("wizard_step1_psychological"), wizard);
        // Index 0 was needed just for the psychological shot; the later wizard steps are taken
        // with index 1.
        wizard->Combo3->setCurrentIndex(1);

        // The background through the media picker, as "Выбрать картинку" opens it.
        {
            editor::frmFiles picker(wizard, wizard);
            picker.SetPickerTarget(editor::PickerTarget::WizardBackground);
            picker.show();
            // The sources path may be relative, so it is made absolute before the picker gets it.
            picker.Dir1->SetPath(QDir(sources).absolutePath());
            const QList<QListWidgetItem*> found = picker.File1->findItems(QStringLiteral("фон1.jpg"), Qt::MatchExactly);
            // If the picture is missing, the first row is taken and the shot goes on; the sound
            // below is treated more strictly and recorded as a failure.
            const int row = found.isEmpty() ? 0 : picker.File1->row(found.first());
            picker.File1->setCurrentRow(row);
            cam.Window(QStringLiteral("editor_media_picker"), &picker);
            // Hands the selected file to the wizard, which is photographed with it in the
            // wizard_step1_picked shot further down.
            picker.DeliverPickedFile();
        }
        // A sound previewed in the picker: the player with its bar in the preview's place,
        // after its first second.
        {
            editor::frmFiles picker(wizard, wizard);
            picker.SetPickerTarget(editor::PickerTarget::WizardQuestionMedia);
            picker.show();
            // The kind of file is switched before the folder is set and searched, so that the list
            // can contain the sound.
            picker.Combo2->setCurrentIndex(1);
            picker.Dir1->SetPath(QDir(sources).absolutePath());
            const QList<QListWidgetItem*> found = picker.File1->findItems(QStringLiteral("Ля.wav"), Qt::MatchExactly);
            if (found.isEmpty()) {
                cam.Fail(QStringLiteral("no sound in the media picker"));
            } else {
                picker.File1->setCurrentItem(found.first());
                picker.PreviewFile();
                // The position is in milliseconds, so 1000 is the first second. If it is not
                // reached within 10 s, the failure is recorded but the picture is still taken.
                if (!QTest::qWaitFor([&picker] { return picker.WM1->Position() >= 1000; }, 10000))
                    cam.Fail(QStringLiteral("the sound preview does not play"));
                cam.Window(QStringLiteral("editor_media_picker_sound"), &picker);
            }
            // Reached whether or not the sound was found: this picker is cancelled rather than
            // delivering its file, since it was opened for the preview alone.
            picker.CancelPicker();
        }
        cam.Window(QStringLiteral("wizard_step1_picked"), wizard);
        wizard->WizardNext();
        cam.Window(QStringLiteral("wizard_step2"), wizard);
        wizard->WizardNext();
        cam.Window(QStringLiteral("wizard_step3"), wizard);
        // The third call does not lead to a fourth step: the wizard stays on step 3 and shows the
        // save prompt.
        wizard->WizardNext();
        cam.Window(QStringLiteral("wizard_step3_save_prompt"), wizard);
        // Set before close, as the wizard may be deleted by closing; waiting for that keeps it out
        // of the journal and about box shots.
        QPointer<editor::frmConstr> gone(wizard);
        wizard->close();
        Camera::WaitFor([&gone] { return gone.isNull(); });
    } else {
        cam.Fail(QStringLiteral("the wizard did not open"));
    }

    // The journal has to be written before the log window is created on the same folder. A failure
    // here is recorded, and the three views are photographed anyway.
    if (!WriteSampleJournal(folder))
        cam.Fail(QStringLiteral("no journal"));
    {
        journal::frmLog log(folder, &menu);
        log.show();
        cam.Window(QStringLiteral("journal_view0_all"), &log);
        // The first shot was taken with the initial view, 0, so only views 1 and 2 are selected
        // here.
        log.Combo1->setCurrentIndex(1);
        cam.Window(QStringLiteral("journal_view1_results"), &log);
        log.Combo1->setCurrentIndex(2);
        cam.Window(QStringLiteral("journal_view2_actions"), &log);
    }
    {
        editor::frmAbout about(&menu);
        about.show();
        cam.Window(QStringLiteral("editor_about"), &about);
    }
}

}  // namespace screenshots
