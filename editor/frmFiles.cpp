#include "editor/frmFiles.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "editor/MediaPickerHost.h"
#include "editor/QuestionPage.h"
#include "forms/DirList.h"
#include "forms/DriveList.h"
#include "forms/FileList.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/MediaPlayer.h"
#include "forms/MsgBox.h"
#include "forms/ScreenPlace.h"
#include "forms/SupportAddresses.h"
#include "forms/Tag.h"
#include "forms/Twips.h"

namespace editor {

namespace {

// The system drive's root, where every opening starts.
const QString SystemRoot = QStringLiteral("/");

// The values are the row numbers of Combo2, so their order must match the items added in the
// constructor.
enum MediaKindIndex { Pictures = 0, Sounds = 1, Videos = 2, Texts = 3 };

QStringList PatternsOf(int kind)
{
    switch (kind) {
        case Pictures:
            return {QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.gif")};
        case Sounds:
            return {QStringLiteral("*.wav"), QStringLiteral("*.mp3")};
        case Videos:
            return {QStringLiteral("*.avi"), QStringLiteral("*.mpg")};
        case Texts:
            return {QStringLiteral("*.txt")};
        default:
            return {};
    }
}

}  // namespace

QString PickedFilePath(const QString& folder, const QString& fileName)
{
    // "/" with "a.jpg" gives "/a.jpg", and "/home/x" with "a.jpg" gives "/home/x/a.jpg"; without
    // the test the root would give "//a.jpg".
    return folder.endsWith(u'/') ? folder + fileName : folder + u'/' + fileName;
}

frmFiles::frmFiles(MediaPickerHost* opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      opener_(opener)
{
    forms::CentreWhenShown(this, forms::Centring::EveryShow);
    setObjectName(QStringLiteral("frmFiles"));
    setWindowTitle(QStringLiteral("Открыть..."));
    setFixedSize(forms::Px(6420), forms::Px(5085));

    Drive1 = forms::Named(new forms::DriveList(this), "Drive1", 60, 60, 2835, 315);
    Dir1 = forms::Named(new forms::DirList(this), "Dir1", 60, 420, 2835, 3915);
    File1 = forms::Named(new forms::FileList(this), "File1", 2940, 60, 3435, 1455);
    Combo2 = forms::Named(new QComboBox(this), "Combo2", 2940, 1560, 1695, 315);
    Combo2->addItems(
        {QStringLiteral("Картинки"), QStringLiteral("Звук"), QStringLiteral("Видео"), QStringLiteral("Текст")});
    Combo2->setCurrentIndex(-1);
    Combo1 = forms::Named(new QComboBox(this), "Combo1", 4680, 1560, 1695, 315);
    Combo1->addItems(PatternsOf(Pictures));
    Combo1->setCurrentIndex(-1);
    Image1 = forms::Named(new forms::Image(this), "Image1", 2940, 1920, 3435, 2415);
    Image1->SetStretch(true);
    Image1->SetBorderStyle(forms::Image::FixedSingle);
    WM1 = forms::Named(new forms::MediaPlayer(this), "WM1", 2940, 1920, 3420, 2415);
    WM1->hide();
    Line1 = new forms::Line(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->SetLine(60, 4440, 6360, 4440);
    Label2 = forms::Named(new forms::Label(SystemRoot, this), "Label2", 60, 4500, 6315, 255);
    Command2 = forms::Named(new QPushButton(QStringLiteral("Отмена"), this), "Command2", 60, 4800, 3135, 255);
    Command1 = forms::Named(new QPushButton(QStringLiteral("Открыть"), this), "Command1", 3240, 4800, 3135, 255);
    Command1->setEnabled(false);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ChoosePattern();
    });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            SwitchMediaKind();
    });
    connect(Drive1, &forms::DriveList::driveChanged, this, [this] { ChangeDrive(); });
    connect(Dir1, &forms::DirList::pathChanged, this, [this] { ChangeFolder(); });
    connect(File1, &forms::FileList::fileClicked, this, [this] { PreviewFile(); });
    connect(Command1, &QPushButton::clicked, this, [this] { DeliverPickedFile(); });
    connect(Command2, &QPushButton::clicked, this, [this] { CancelPicker(); });
    connect(WM1, &forms::MediaPlayer::errorOccurred, this, [this] { PlayerFailed(); });
    connect(WM1, &forms::MediaPlayer::mediaInvalid, this, [this] { PlayerFailed(); });

    InitPicker();
}

// Covers a dialog destroyed without passing through done(); the child player still exists at this
// point.
frmFiles::~frmFiles()
{
    WM1->Close();
}

PickerTarget frmFiles::PickerTarget() const
{
    return static_cast<editor::PickerTarget>(forms::Tag(this).toInt());
}

void frmFiles::SetPickerTarget(editor::PickerTarget target)
{
    forms::SetTag(this, QString::number(static_cast<int>(target)));
}

void frmFiles::InitPicker()
{
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    // The drive, folder and file lists are each given the root directly, so they agree without
    // depending on one another's change signals.
    Drive1->SetDrive(SystemRoot);
    Dir1->SetPath(SystemRoot);
    File1->SetPath(SystemRoot);
}

void frmFiles::ChoosePattern()
{
    File1->SetPattern(Combo1->currentText());
}

void frmFiles::SwitchMediaKind()
{
    const int kind = Combo2->currentIndex();
    Combo1->clear();
    // The first pattern is chosen as it is added, which applies it at once.
    Combo1->addItems(PatternsOf(kind));
    if (Combo1->currentIndex() != 0)
        Combo1->setCurrentIndex(0);
    ClearPreview();
    Image1->setVisible(kind == Pictures);
    WM1->setVisible(kind == Sounds || kind == Videos);
}

void frmFiles::ChangeDrive()
{
    // A drive that cannot be read leaves the folder list where it was.
    Dir1->SetPath(Drive1->Drive());
}

void frmFiles::ChangeFolder()
{
    File1->SetPath(Dir1->Path());
    Label2->setText(Dir1->Path());
    Command1->setEnabled(false);
    ClearPreview();
}

void frmFiles::ClearPreview()
{
    // The preview shows the file now chosen or nothing: no picture or sound is left
    // over from another kind or folder.
    Image1->Clear();
    playing_.clear();
    WM1->Close();
}

void frmFiles::PreviewFile()
{
    const QString name = File1->FileName();
    if (name.isEmpty())
        return;
    const QString path = PickedFilePath(Dir1->Path(), name);
    Label2->setText(path);

    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        PreviewFailed();
        return;
    }
    switch (Combo2->currentIndex()) {
        case Pictures:
            // Picked anywhere on the computer: a link the author made is followed, but a
            // FIFO or device, also at a link's end, is never opened as a picture.
            if (!Image1->LoadPicture(path, base::Links::Followed)) {
                PreviewFailed();
                return;
            }
            break;
        case Sounds:
        case Videos:
            // A link the author made is followed here too; a FIFO or device is not.
            playing_ = path;
            WM1->SetUrl(path, base::Links::Followed);
            if (playing_ != path)
                return;  // the player refused it at once
            if (WM1->CannotPlay()) {
                PlayerFailed();
                return;
            }
            break;
        default:
            break;
    }
    Command1->setEnabled(true);
}

void frmFiles::PlayerFailed()
{
    // The player may find out only later that it cannot read the file; until then the
    // file counts as shown. A missing sound device is no fault of the file.
    if (playing_.isEmpty() || WM1->Url() != playing_ || !WM1->CannotPlay())
        return;
    const bool stillShown = Label2->text() == playing_;
    playing_.clear();
    if (stillShown)
        PreviewFailed();
}

void frmFiles::PreviewFailed()
{
    // A file that cannot be shown is not delivered, even after an earlier good click,
    // and that earlier picture is no longer shown as if it were the one chosen. (A
    // sound or video the player cannot read is already in the player's place, which
    // shows it cannot be played.)
    Command1->setEnabled(false);
    Image1->Clear();
    forms::MsgBox(QStringLiteral("Произошла ошибка, если её причины вам неизвестны - обратитесь в форум на сайте ") +
                  forms::SupportSiteAddress);
}

void frmFiles::DeliverPickedFile()
{
    const QString path = Label2->text();
    using Target = editor::PickerTarget;
    const Target target = PickerTarget();
    if (opener_) {
        if (target == Target::WizardQuestionMedia || target == Target::EditorQuestionMedia) {
            if (QuestionPage* page = opener_->PickerQuestionPage())
                page->AttachMedia(path);
        } else if (target == Target::WizardBackground || target == Target::EditorBackground) {
            if (QLabel* label = opener_->PickerBackgroundLabel())
                label->setText(path);
            if (target == Target::WizardBackground) {
                if (QWidget* next = opener_->PickerNextButton())
                    next->setEnabled(true);
            }
        }
    }
    Image1->Clear();
    SetPickerTarget(Target::NoTarget);
    accept();
}

void frmFiles::CancelPicker()
{
    // Ends in done() like accept(), but leaves the opener untouched.
    reject();
}

// accept(), reject() and the window's close button all end here. playing_ is emptied first so that
// an error raised while the player closes shows no message.
void frmFiles::done(int result)
{
    // Unloading stops a sound or video preview.
    playing_.clear();
    WM1->Close();
    QDialog::done(result);
}

}  // namespace editor
