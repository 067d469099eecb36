/*
 * Exercises the dialog in which an author picks a picture, sound, video or text for a question or
 * a background. Choosing a kind sets the name patterns, a pattern and a folder set the file list,
 * and a click on a file fills the path label and the preview and decides whether the file may be
 * opened. Accepting writes the path into the host at the place named by the target, which is then
 * reset. Most tests build a folder of sample files first and then show the dialog without a modal
 * loop, so they can click and check step by step.
 */
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "base/CodeModule.h"
#include "editor/MediaPickerHost.h"
#include "editor/QuestionPage.h"
#include "editor/frmFiles.h"
#include "forms/DirList.h"
#include "forms/DriveList.h"
#include "forms/FileList.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MediaPlayer.h"
#include "forms/MsgBox.h"
#include "forms/SupportAddresses.h"
#include "forms/Twips.h"
#include "tests/e2e/MediaClips.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/MsgBoxQueue.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestClasses.h"

using namespace editor;
using namespace editortest;

namespace {

const QString PreviewError =
    QStringLiteral("Произошла ошибка, если её причины вам неизвестны - обратитесь в форум на сайте ") +
    forms::SupportSiteAddress;

QStringList Entries(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Gives the names as the list shows them, in its order and with folder and pattern already
// applied, so a comparison checks filtering and sorting together.
QStringList Files(const forms::FileList* list)
{
    QStringList names;
    for (int i = 0; i < list->ListCount(); ++i)
        names << list->List(i);
    return names;
}

// Sends a real mouse click to the list's viewport, where item views receive their mouse events.
// The match is exact, so D.JPG must be asked for in its own case. A missing name fails the test
// but leaves only this helper, and the caller carries on.
void ClickFile(forms::FileList* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// A folder with a file of every kind; the pictures are drawn here.
struct MediaFolder {
    testsupport::ProgramFolder folder;
    // Collects the success of every step, since a constructor has no result to return. After the
    // first failure nothing more is written, so each test checks this before it relies on the
    // folder.
    bool ok = true;

    MediaFolder()
    {
        // The size, 24 by 16, is checked again where the picture is previewed through a link.
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        for (const auto& [name, format] :
             {std::pair{"a.jpg", "JPEG"}, std::pair{"b.bmp", "BMP"}, std::pair{"c.gif", "GIF"},
              std::pair{"D.JPG", "JPEG"}, std::pair{"sub/s.jpg", "JPEG"}}) {
            // The last pass saves sub/s.jpg, so the folder has to exist by then.
            folder.MakeFolder(QStringLiteral("sub"));
            ok = ok && testsupport::SavePicture(picture, folder.File(QString::fromLatin1(name)), format);
        }
        // These three hold plain text whatever their extension, which is enough for tests that
        // only list files by name.
        for (const char* name : {"f.mp3", "h.mpg", "i.txt"})
            ok = ok && folder.WriteFile(QString::fromLatin1(name), "text");
        // Named as a picture but holding no image data, so it passes the pattern and fails only
        // when it is previewed. g.avi below plays the same part for the player.
        ok = ok && folder.WriteFile(QStringLiteral("bad.jpg"), QByteArray(300, 'x'));
        ok = ok && folder.WriteFile(QStringLiteral("g.avi"), QByteArray(4096, 'x'));
    }

    QString Path() const { return folder.Path(); }
    QString File(const QString& name) const { return folder.File(name); }
};

// A picker shown (not modal) in a folder of its own, as after browsing there.
struct OpenPicker {
    // The order of these members matters. The picker receives pointers to the host and its window,
    // so the host must be built first. The picker is then destroyed first and leaves its parent
    // window, which would otherwise try to delete a member it does not own.
    WizardHost host{{Question("Q1", "2", "1")}};
    frmFiles picker{&host, host.window};
    bool ready = false;

    OpenPicker(const QString& folder, int target)
    {
        // The target comes in as a plain number so that a data row can also pass one that names no
        // place, such as 5.
        picker.SetPickerTarget(static_cast<PickerTarget>(target));
        picker.show();
        // The folder is set only once the window is active. Callers check ready before the first
        // click, as clicks on an inactive window prove nothing.
        ready = testsupport::ActivateWindow(&picker) && picker.Dir1->SetPath(folder);
    }
};

}  // namespace

class TestMediaPicker : public QObject {
    Q_OBJECT
private slots:
    void openingState()
    {
        // There is no host here, which is enough as long as nothing is accepted and so nothing has
        // to be delivered.
        frmFiles picker(nullptr);
        QCOMPARE(picker.windowTitle(), QStringLiteral("Открыть..."));
        QCOMPARE(picker.size(), QSize(forms::Px(6420), forms::Px(5085)));
        QCOMPARE(picker.Combo2->currentIndex(), 0);
        QCOMPARE(Entries(picker.Combo2), (QStringList{"Картинки", "Звук", "Видео", "Текст"}));
        QCOMPARE(Entries(picker.Combo1), (QStringList{"*.jpg", "*.bmp", "*.gif"}));
        QCOMPARE(picker.Combo1->currentIndex(), 0);
        QCOMPARE(picker.File1->Pattern(), QStringLiteral("*.jpg"));
        // The drive, the folder list, the file list and the label are separate controls and must
        // agree on the starting folder from the beginning.
        QCOMPARE(picker.Drive1->Drive(), QStringLiteral("/"));
        QCOMPARE(picker.Dir1->Path(), QStringLiteral("/"));
        QCOMPARE(picker.File1->Path(), QStringLiteral("/"));
        QCOMPARE(picker.Label2->text(), QStringLiteral("/"));
        QVERIFY(!picker.Command1->isEnabled());
        // The picker is never shown in this test, so isVisible would be false for both controls;
        // isHidden tells which of them was explicitly put away.
        QVERIFY(!picker.Image1->isHidden() && picker.WM1->isHidden());
        QCOMPARE(picker.PickerTarget(), PickerTarget::NoTarget);
        QCOMPARE(picker.WM1->geometry(), forms::TwipsRect(2940, 1920, 3420, 2415));
    }

    // A root joins the file name without a doubled separator.
    void pickedPaths()
    {
        QCOMPARE(PickedFilePath(QStringLiteral("/"), QStringLiteral("a.jpg")), QStringLiteral("/a.jpg"));
        QCOMPARE(PickedFilePath(QStringLiteral("/media/usb"), QStringLiteral("a.jpg")),
                 QStringLiteral("/media/usb/a.jpg"));
        // Spaces and letters outside ASCII go into the path as they are, without quoting or
        // escaping.
        QCOMPARE(PickedFilePath(QStringLiteral("/home/автор/Мои рисунки"), QStringLiteral("b c.gif")),
                 QStringLiteral("/home/автор/Мои рисунки/b c.gif"));
    }

    // Each kind fills the pattern list and applies its first pattern at once; the file
    // list holds one extension at a time, in any letter case.
    void kindsAndPatterns_data()
    {
        // kind is the index into Combo2. first and second are the files expected under the first
        // and second pattern, and preview names the control that has to be showing, if any.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("preview");
        // The expected order ignores case, so D.JPG comes after bad.jpg and not before a.jpg.
        // bad.jpg is listed although it is no picture, since the list goes by names alone.
        QTest::newRow("Картинки") << 0 << QStringList{"*.jpg", "*.bmp", "*.gif"}
                                  << QStringList{"a.jpg", "bad.jpg", "D.JPG"} << QStringList{"b.bmp"} << "picture";
        // The folder has no wav file, so the first pattern gives an empty list until the second is
        // chosen.
        QTest::newRow("Звук") << 1 << QStringList{"*.wav", "*.mp3"} << QStringList{} << QStringList{"f.mp3"}
                              << "player";
        QTest::newRow("Видео") << 2 << QStringList{"*.avi", "*.mpg"} << QStringList{"g.avi"} << QStringList{"h.mpg"}
                               << "player";
        QTest::newRow("Текст") << 3 << QStringList{"*.txt"} << QStringList{"i.txt"} << QStringList{} << "none";
    }

    void kindsAndPatterns()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, patterns);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, preview);
        MediaFolder media;
        QVERIFY(media.ok);
        OpenPicker open(media.Path(), 0);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        // Entry 0 is already current when the picker opens, so its row goes to entry 3 first to
        // make the choice a real change. The other rows start from 0.
        QVERIFY(ChooseEntry(picker.Combo2, kind == 0 ? 3 : 0));
        QVERIFY(ChooseEntry(picker.Combo2, kind));
        QCOMPARE(Entries(picker.Combo1), patterns);
        QCOMPARE(picker.Combo1->currentIndex(), 0);
        QCOMPARE(picker.File1->Pattern(), patterns.first());
        QCOMPARE(Files(picker.File1), first);
        // No file has been clicked yet: the kind alone decides which preview control is shown.
        QCOMPARE(picker.Image1->isVisible(), preview == u"picture");
        QCOMPARE(picker.WM1->isVisible(), preview == u"player");
        // Text has a single pattern, so there is no second one to choose.
        if (patterns.size() > 1) {
            QVERIFY(ChooseEntry(picker.Combo1, 1));
            QCOMPARE(Files(picker.File1), second);
        }
    }

    // A file click shows its path and the preview and enables "Открыть"; a folder change
    // shows the folder and disables it again.
    void previewAndFolderChange()
    {
        MediaFolder media;
        QVERIFY(media.ok);
        OpenPicker open(media.Path(), 0);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        QCOMPARE(picker.Label2->text(), media.Path());
        ClickFile(picker.File1, QStringLiteral("a.jpg"));
        QCOMPARE(picker.Label2->text(), media.File(QStringLiteral("a.jpg")));
        QVERIFY(picker.Image1->HasPicture());
        QVERIFY(picker.Command1->isEnabled());

        // Only the end of the entry is matched. value(0) gives a null pointer when nothing
        // matches, so a missing folder fails the check below instead of reading past an empty
        // list.
        QListWidgetItem* sub = picker.Dir1->findItems(QStringLiteral("sub"), Qt::MatchEndsWith).value(0);
        QVERIFY(sub);
        // The position is taken once, before the double click. Entering the folder may replace the
        // list's entries, so sub is not used after that.
        const QPoint at = picker.Dir1->visualItemRect(sub).center();
        QTest::mouseClick(picker.Dir1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(picker.Dir1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(picker.Dir1->Path(), media.File(QStringLiteral("sub")));
        QCOMPARE(picker.Label2->text(), media.File(QStringLiteral("sub")));
        // The file chosen in the old folder no longer counts, so nothing may be delivered until
        // another one is clicked.
        QVERIFY(!picker.Command1->isEnabled());
        QCOMPARE(Files(picker.File1), QStringList{"s.jpg"});
        ClickFile(picker.File1, QStringLiteral("s.jpg"));
        QCOMPARE(picker.Label2->text(), media.File(QStringLiteral("sub/s.jpg")));
        QVERIFY(picker.Command1->isEnabled());

        // Text: no preview at all, but the file can be opened.
        QVERIFY(picker.Dir1->SetPath(media.Path()));
        QVERIFY(ChooseEntry(picker.Combo2, 3));
        ClickFile(picker.File1, QStringLiteral("i.txt"));
        QCOMPARE(picker.Label2->text(), media.File(QStringLiteral("i.txt")));
        QVERIFY(picker.Command1->isEnabled());
        QVERIFY(picker.Image1->isHidden() && picker.WM1->isHidden());
    }

    // The author browses the whole computer: a link made there to a picture is shown as
    // the picture (the test folders' readers refuse links, this one does not).
    void linkedPictureIsPreviewed()
    {
        MediaFolder media;
        QVERIFY(media.ok);
        // The link is named jpg but leads to a bmp, so the preview must go by the contents and not
        // by the name. It is made before the picker opens, as the folder is read then.
        QVERIFY(QFile::link(media.File(QStringLiteral("b.bmp")), media.File(QStringLiteral("l.jpg"))));
        OpenPicker open(media.Path(), 0);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        ClickFile(picker.File1, QStringLiteral("l.jpg"));
        QCOMPARE(picker.Label2->text(), media.File(QStringLiteral("l.jpg")));
        QVERIFY(picker.Image1->HasPicture());
        // The size shows that the picture at the other end of the link was loaded, not merely that
        // some picture is set.
        QCOMPARE(picker.Image1->Picture().size(), QSize(24, 16));
        QVERIFY(picker.Command1->isEnabled());
    }

    // So is a link to a sound: the player plays the sound it leads to.
    void linkedSoundIsPreviewed()
    {
        // sox produces the sound clip. Without it the test is skipped, since a missing tool says
        // nothing about the picker.
        if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
            QSKIP("sox is not installed");
        MediaFolder media;
        QVERIFY(media.ok);
        const QString clip = media.File(QStringLiteral("e.wav"));
        QVERIFY(e2e::MakeSound(clip, 0.3));
        QVERIFY(QFile::link(clip, media.File(QStringLiteral("l.wav"))));
        testsupport::MsgBoxQueue boxes;
        OpenPicker open(media.Path(), 0);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        QVERIFY(ChooseEntry(picker.Combo2, 1));
        ClickFile(picker.File1, QStringLiteral("l.wav"));
        // The player keeps the path that was clicked, the link's own, and not the path the link
        // leads to.
        QCOMPARE(picker.WM1->Url(), media.File(QStringLiteral("l.wav")));
        // Waits for either outcome, so a refusal ends the wait at once instead of using up the ten
        // seconds. The next line then tells which of the two it was.
        QTRY_VERIFY_WITH_TIMEOUT(picker.WM1->IsLoaded() || picker.WM1->CannotPlay(), 10000);
        QVERIFY(picker.WM1->IsLoaded());
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(picker.Command1->isEnabled());
    }

    // A file that cannot be shown gives the message and is not delivered, also after
    // an earlier good click.
    void failedPreview()
    {
        testsupport::MsgBoxQueue boxes;
        boxes.Answer(forms::Ok);
        MediaFolder media;
        QVERIFY(media.ok);
        OpenPicker open(media.Path(), 2);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        // A good file comes first so that the button is enabled; the bad one then has to switch it
        // off, not just leave it off.
        ClickFile(picker.File1, QStringLiteral("a.jpg"));
        QVERIFY(picker.Command1->isEnabled());
        ClickFile(picker.File1, QStringLiteral("bad.jpg"));
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), PreviewError);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("ZorvinEditor"));
        // The label names the file that failed, so the author sees which one the message is about.
        QCOMPARE(picker.Label2->text(), media.File(QStringLiteral("bad.jpg")));
        QVERIFY(!picker.Command1->isEnabled());
        QVERIFY(picker.isVisible());
        QCOMPARE(Files(picker.File1), (QStringList{"a.jpg", "bad.jpg", "D.JPG"}));

        // A file gone since the folder was read fails the same way.
        boxes.Answer(forms::Ok);
        // The list was read before the removal and still shows a.jpg, so the click works and the
        // failure comes from reading the file.
        QVERIFY(QFile::remove(media.File(QStringLiteral("a.jpg"))));
        ClickFile(picker.File1, QStringLiteral("a.jpg"));
        QCOMPARE(boxes.Count(), 2);
        QVERIFY(!picker.Command1->isEnabled());
    }

    // Sounds and videos play in the player; one the player cannot read is refused.
    void soundAndVideoPreview()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
            QSKIP("sox is not installed");
        MediaFolder media;
        QVERIFY(media.ok);
        const QString clip = media.File(QStringLiteral("e.wav"));
        QVERIFY(e2e::MakeSound(clip, 0.3));
        testsupport::MsgBoxQueue boxes;
        OpenPicker open(media.Path(), 0);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        QVERIFY(ChooseEntry(picker.Combo2, 1));
        ClickFile(picker.File1, QStringLiteral("e.wav"));
        QCOMPARE(picker.WM1->Url(), clip);
        QVERIFY(picker.WM1->isVisible() && picker.Image1->isHidden());
        // The button is enabled right after the click, while the clip may still be loading. Only a
        // failure reported later takes that back.
        QVERIFY(picker.Command1->isEnabled());
        // The player in the picture's place, its bar in its bottom 495 twips.
        QCOMPARE(picker.WM1->geometry(), forms::TwipsRect(2940, 1920, 3420, 2415));
        // The bar is placed relative to the player, so it starts 2415 - 495 = 1920 twips below the
        // player's top. That this equals the player's own top in the window is a coincidence.
        QCOMPARE(picker.WM1->bar->geometry(),
                 QRect(0, forms::Px(2415) - forms::Px(495), forms::Px(3420), forms::Px(495)));
        QVERIFY(picker.WM1->bar->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!picker.WM1->IsLoading(), 10000);
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(picker.Command1->isEnabled());
        QVERIFY(picker.WM1->cmdPlay->isEnabled());

        // The player reports an unreadable file only after a while, from the event loop, so the
        // answer must already be waiting. The count below is polled for the same reason.
        boxes.Answer(forms::Ok);
        QVERIFY(ChooseEntry(picker.Combo2, 2));
        ClickFile(picker.File1, QStringLiteral("g.avi"));
        QCOMPARE(picker.WM1->Url(), media.File(QStringLiteral("g.avi")));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, 10000);
        QCOMPARE(boxes.LastPrompt(), PreviewError);
        QVERIFY(!picker.Command1->isEnabled());
        QVERIFY(!picker.WM1->cmdPlay->isEnabled());

        // Closing the picker stops the player.
        picker.reject();
        // An empty address is how the player shows that it has let go of the file.
        QCOMPARE(picker.WM1->Url(), QString());
    }

    // Without the media framework's module a sound is one the player cannot play: the
    // picker's own message, once, and the file is not delivered.
    void previewWithoutTheMediaModule()
    {
        MediaFolder media;
        QVERIFY(media.ok && media.folder.WriteFile(QStringLiteral("n.wav"), "RIFF"));
        const testsupport::ProgramFolder noModules;
        // Pointing the module search at an empty folder makes the media module impossible to find.
        // It has to happen before the picker tries to play anything.
        base::SetModuleFoldersForTests({noModules.Path()});
        // The setting is shared by the whole process. The guard restores it even when a failed
        // check leaves the test early, so later tests find their modules again.
        const auto restore = qScopeGuard([] { base::SetModuleFoldersForTests({}); });
        testsupport::MsgBoxQueue boxes;
        boxes.Answer(forms::Ok);
        OpenPicker open(media.Path(), 0);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        QVERIFY(ChooseEntry(picker.Combo2, 1));
        ClickFile(picker.File1, QStringLiteral("n.wav"));
        QCOMPARE(picker.WM1->Url(), media.File(QStringLiteral("n.wav")));
        // Here the failure is known within the click itself, so the count is checked without
        // waiting, unlike with a file the player has to try first.
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastPrompt(), PreviewError);
        QVERIFY(!picker.Command1->isEnabled());
        QVERIFY(!picker.WM1->HasPlayer() && !picker.WM1->cmdPlay->isEnabled());
        // The player's later report of the same failure shows nothing more.
        QSignalSpy reported(picker.WM1, &forms::MediaPlayer::errorOccurred);
        // Waits up to thirty seconds for the report to arrive. Only one answer was queued and it
        // is used up, so a second message would show in the count.
        QVERIFY(reported.wait(30000));
        QCOMPARE(boxes.Count(), 1);
        picker.reject();
    }

    // The preview shows the file now chosen or nothing: another kind or folder takes
    // away a picture or stops a sound left from before, and so does a picture that
    // cannot be shown.
    void previewShowsOnlyTheChosenFile()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
            QSKIP("sox is not installed");
        MediaFolder media;
        QVERIFY(media.ok);
        const QString clip = media.File(QStringLiteral("e.wav"));
        // Three seconds instead of 0.3, so the sound is still playing when the kind or folder
        // changes. A short clip could end by itself and make the stop look successful.
        QVERIFY(e2e::MakeSound(clip, 3));
        testsupport::MsgBoxQueue boxes;
        OpenPicker open(media.Path(), 0);
        QVERIFY(open.ready);
        frmFiles& picker = open.picker;
        // An enabled play button marks the point at which the clip is loaded; before that,
        // stopping it would prove little. A failed check inside the lambda leaves only the lambda.
        const auto playsTheSound = [&] {
            ClickFile(picker.File1, QStringLiteral("e.wav"));
            QCOMPARE(picker.WM1->Url(), clip);
            QTRY_VERIFY_WITH_TIMEOUT(picker.WM1->cmdPlay->isEnabled(), 10000);
        };
        // All four signs are needed: the address asked for, the state, the source actually loaded
        // and the button. Clearing only one of them could leave the sound running or ready to be
        // started again.
        const auto soundStopped = [&] {
            return picker.WM1->Url().isEmpty() && picker.WM1->PlaybackState() == forms::PlayState::Stopped &&
                   picker.WM1->Source().isEmpty() && !picker.WM1->cmdPlay->isEnabled();
        };

        ClickFile(picker.File1, QStringLiteral("a.jpg"));
        QVERIFY(picker.Image1->HasPicture());
        QVERIFY(ChooseEntry(picker.Combo2, 1));
        QVERIFY(!picker.Image1->HasPicture());
        playsTheSound();
        QVERIFY(ChooseEntry(picker.Combo2, 0));
        QVERIFY(soundStopped());

        // The same two cases again, now with a change of folder instead of a change of kind.
        ClickFile(picker.File1, QStringLiteral("a.jpg"));
        QVERIFY(picker.Image1->HasPicture());
        QVERIFY(picker.Dir1->SetPath(media.File(QStringLiteral("sub"))));
        QVERIFY(!picker.Image1->HasPicture());

        QVERIFY(picker.Dir1->SetPath(media.Path()));
        QVERIFY(ChooseEntry(picker.Combo2, 1));
        playsTheSound();
        QVERIFY(picker.Dir1->SetPath(media.File(QStringLiteral("sub"))));
        QVERIFY(soundStopped());

        // Kind and folder stay the same from here on, so only the failed picture itself can take
        // away the one shown before.
        QVERIFY(picker.Dir1->SetPath(media.Path()));
        QVERIFY(ChooseEntry(picker.Combo2, 0));
        ClickFile(picker.File1, QStringLiteral("a.jpg"));
        boxes.Answer(forms::Ok);
        ClickFile(picker.File1, QStringLiteral("bad.jpg"));
        QCOMPARE(boxes.Count(), 1);
        QVERIFY(!picker.Image1->HasPicture());
    }

    // "Открыть" writes the path where the target says, then resets the target.
    void targets_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("written");  // "question", "background", "" for nothing
        QTest::addColumn<bool>("nextEnabled");
        QTest::newRow("1 wizard question") << 1 << "question" << false;
        QTest::newRow("2 editor question") << 2 << "question" << false;
        // Targets 3 and 4 fill the same label, but only the wizard's has a next step to enable.
        // That makes nextEnabled the one difference between the two rows.
        QTest::newRow("3 wizard background") << 3 << "background" << true;
        QTest::newRow("4 editor background") << 4 << "background" << false;
        // 0 is the resting value and 5 names no place. In both rows the dialog still accepts and
        // closes, but nothing is written.
        QTest::newRow("0 none") << 0 << "" << false;
        QTest::newRow("5 none") << 5 << "" << false;
    }

    void targets()
    {
        QFETCH(int, target);
        QFETCH(QString, written);
        QFETCH(bool, nextEnabled);
        MediaFolder media;
        QVERIFY(media.ok);
        OpenPicker open(media.Path(), target);
        QVERIFY(open.ready);
        WizardHost& host = open.host;
        ClickFile(open.picker.File1, QStringLiteral("a.jpg"));
        Click(open.picker.Command1);
        const QString path = media.File(QStringLiteral("a.jpg"));
        // "0" is what the table holds for a question without an attachment, so it is the expected
        // value whenever the path goes elsewhere.
        QCOMPARE(host.table.Get(teststore::FieldMedia, 0), written == u"question" ? path : QStringLiteral("0"));
        // Image3 shows exactly when the question has an attachment, so the page must follow the
        // table at once.
        QCOMPARE(host.page->Image3->isHidden(), written != u"question");
        QCOMPARE(host.lblPicture->text(), written == u"background" ? path : QStringLiteral("- Картинка не выбрана -"));
        QCOMPARE(host.Command1->isEnabled(), nextEnabled);
        QCOMPARE(open.picker.result(), int(QDialog::Accepted));
        QVERIFY(open.picker.isHidden());
        // The reset keeps a later opening from writing into the place chosen this time.
        QCOMPARE(open.picker.PickerTarget(), PickerTarget::NoTarget);
        QVERIFY(!open.picker.Image1->HasPicture());
    }

    // "Отмена" and the title bar's close deliver nothing.
    void cancelDeliversNothing()
    {
        MediaFolder media;
        QVERIFY(media.ok);
        for (const bool titleBar : {false, true}) {
            // Target 3 would change both the label and the button of the host, so a delivery by
            // mistake has two places to show. Each way of closing gets a new picker and host.
            OpenPicker open(media.Path(), 3);
            QVERIFY(open.ready);
            ClickFile(open.picker.File1, QStringLiteral("a.jpg"));
            if (titleBar)
                open.picker.close();
            else
                Click(open.picker.Command2);
            QVERIFY(open.picker.isHidden());
            QCOMPARE(open.picker.result(), int(QDialog::Rejected));
            QCOMPARE(open.host.lblPicture->text(), QStringLiteral("- Картинка не выбрана -"));
            QVERIFY(!open.host.Command1->isEnabled());
        }
    }

    // The wizard's question page opens the picker with target 1.
    void wizardPageOpensTargetOne()
    {
        MediaFolder media;
        QVERIFY(media.ok);
        WizardHost host({Question("Q1", "2", "1")});
        host.window->show();
        QVERIFY(testsupport::ActivateWindow(host.window));
        // -1 is no target, so the comparison at the end also fails if the handler never ran.
        int seenTarget = -1;
        // The handler must be set before the click, because the click opens the picker modally and
        // returns only after it has closed. Everything captured by reference is therefore still
        // alive when the handler runs.
        OnNextPicker([&](QDialog* modal) {
            auto* picker = qobject_cast<frmFiles*>(modal);
            QVERIFY(picker);
            seenTarget = int(picker->PickerTarget());
            QVERIFY(testsupport::ActivateWindow(picker));
            QVERIFY(picker->Dir1->SetPath(media.Path()));
            // The capital extension passes the pattern *.jpg, so this also covers the case rule in
            // the picker as the wizard opens it.
            ClickFile(picker->File1, QStringLiteral("D.JPG"));
            Click(picker->Command1);
        });
        Click(host.page->Image2);
        QCOMPARE(seenTarget, 1);
        QCOMPARE(host.table.Get(teststore::FieldMedia, 0), media.File(QStringLiteral("D.JPG")));
        QVERIFY(host.page->Image3->isVisible());
    }

    // Another drive: the folder list moves to its root when it can be read.
    void driveChange()
    {
        frmFiles picker(nullptr);
        picker.show();
        QVERIFY(testsupport::ActivateWindow(&picker));
        // Drives depend on the machine, and a change needs at least two entries.
        if (picker.Drive1->count() < 2)
            QSKIP("only one drive here");
        QVERIFY(ChooseEntry(picker.Drive1, 1));
        const QString root = picker.Drive1->Drive();
        // Whether the second drive can be read is not known beforehand, so the expected folder is
        // worked out here: its root if readable, otherwise the old folder / stays.
        QCOMPARE(picker.Dir1->Path(), forms::IsReadableFolder(root) ? root : QStringLiteral("/"));
        QCOMPARE(picker.Label2->text(), picker.Dir1->Path());
    }
};

ZORVIN_TEST(TestMediaPicker)
#include "TestMediaPicker.moc"
