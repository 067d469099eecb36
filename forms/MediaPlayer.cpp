#include "forms/MediaPlayer.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "base/CodeModule.h"
#include "forms/Twips.h"

namespace forms {

namespace {

// The module that holds the media framework (MediaEngine.h), beside the programs.
const QString EngineModule = QStringLiteral(ZORVIN_MEDIA_MODULE);

// Bars narrower than this have no room for the volume slider; mute stays.
constexpr int VolumeRoomTw = 4500;

// A click on a slider's groove moves the handle there, as media players do, instead of
// stepping a page towards it.
class JumpingSliderStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Opens the file to be played, or returns -1 and says why not. Only a regular file:
// O_NONBLOCK keeps a FIFO from holding the open until a writer comes, O_NOFOLLOW (unless
// links are followed) makes a link in the file's place fail, and fstat tells what was
// opened.
int OpenToPlay(const QString& path, base::Links links, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == base::Links::Refused ? O_NOFOLLOW : 0);
    int fd;
    do
        fd = ::open(name.constData(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const bool noFile = errno == ELOOP || errno == ENXIO || errno == EISDIR;
        why = (noFile ? QStringLiteral("Не файл: ") : QStringLiteral("Не удалось открыть файл: ")) + path;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = QStringLiteral("Не файл: ") + path;
        return -1;
    }
    return fd;
}

// Whole minutes, ":", two digits of seconds: 65 seconds give 1:05.
QString PlayTime(qint64 ms)
{
    const qint64 seconds = ms > 0 ? ms / 1000 : 0;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QToolButton* BarButton(QWidget* bar, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* button = new QToolButton(bar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    return button;
}

}  // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent)
{
    screen_ = new QWidget(this);
    screen_->setObjectName(QStringLiteral("screen"));
    screen_->setAutoFillBackground(true);
    QPalette black = screen_->palette();
    black.setColor(QPalette::Window, Qt::black);
    screen_->setPalette(black);
    auto* screenLayout = new QVBoxLayout(screen_);
    screenLayout->setContentsMargins(0, 0, 0, 0);

    bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setAutoFillBackground(true);
    cmdPlay = BarButton(bar, QStyle::SP_MediaPlay, QStringLiteral("Воспроизвести"));
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    cmdStop = BarButton(bar, QStyle::SP_MediaStop, QStringLiteral("Стоп"));
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    sldPosition = new QSlider(Qt::Horizontal, bar);
    sldPosition->setObjectName(QStringLiteral("sldPosition"));
    sldPosition->setFocusPolicy(Qt::NoFocus);
    sldPosition->setRange(0, 0);
    sldPosition->setToolTip(QStringLiteral("Позиция"));
    lblTime = new QLabel(bar);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    cmdMute = BarButton(bar, QStyle::SP_MediaVolume, QStringLiteral("Выключить звук"));
    cmdMute->setObjectName(QStringLiteral("cmdMute"));
    cmdMute->setCheckable(true);
    sldVolume = new QSlider(Qt::Horizontal, bar);
    sldVolume->setObjectName(QStringLiteral("sldVolume"));
    sldVolume->setFocusPolicy(Qt::NoFocus);
    sldVolume->setRange(0, 100);
    sldVolume->setValue(100);
    sldVolume->setFixedWidth(Px(900));
    sldVolume->setToolTip(QStringLiteral("Громкость"));
    // Made after the sliders, so that it outlives them.
    auto* jumping = new JumpingSliderStyle(style()->name());
    jumping->setParent(this);
    sldPosition->setStyle(jumping);
    sldVolume->setStyle(jumping);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 4, 0);
    row->setSpacing(2);
    row->addWidget(cmdPlay);
    row->addWidget(cmdStop);
    row->addWidget(sldPosition, 1);
    row->addSpacing(4);
    row->addWidget(lblTime);
    row->addSpacing(2);
    row->addWidget(cmdMute);
    row->addWidget(sldVolume);

    connect(cmdPlay, &QToolButton::clicked, this, &MediaPlayer::PlayOrPause);
    connect(cmdStop, &QToolButton::clicked, this, &MediaPlayer::Stop);
    connect(sldPosition, &QSlider::valueChanged, this, &MediaPlayer::Seek);
    connect(cmdMute, &QToolButton::toggled, this, &MediaPlayer::SetMuted);
    connect(sldVolume, &QSlider::valueChanged, this, &MediaPlayer::SetVolume);

    ShowTime();
    ShowState();
    LayOutBar();
}

MediaPlayer::~MediaPlayer()
{
    // Before the screen that holds the engine's video goes; the file after the engine.
    engine_.reset();
    LetSourceGo();
}

void MediaPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutBar();
}

void MediaPlayer::LayOutBar()
{
    const int barHeight = std::min(height(), Px(BarHeight));
    bar->setGeometry(0, height() - barHeight, width(), barHeight);
    screen_->setGeometry(0, 0, width(), height() - barHeight);
    screen_->setVisible(height() > barHeight);
    sldVolume->setVisible(width() >= Px(VolumeRoomTw));
}

bool MediaPlayer::EnsurePlayer()
{
    if (engine_)
        return true;
    // The media framework takes a while to load and start: it comes only when
    // something is played, so a window that never plays starts fast.
    const auto make =
        reinterpret_cast<MakeMediaEngineFunction>(base::ModuleFunction(EngineModule, MakeMediaEngineName));
    if (!make)
        return false;
    engine_.reset(make(screen_, this));
    engine_->SetMuted(cmdMute->isChecked());
    engine_->SetVolume(sldVolume->value() / 100.0f);
    return true;
}

void MediaPlayer::Refuse(const QString& path, const QString& message)
{
    Close();
    url_ = path;
    refused_ = true;
    errorString_ = message;
    ShowState();
    ReportLater(errorString_);
}

void MediaPlayer::ReportLater(const QString& message)
{
    // Reported from the event loop, as the player reports a file it cannot read: the
    // error, then the file found to be nothing it can play.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            emit errorOccurred(message);
            emit mediaInvalid();
        },
        Qt::QueuedConnection);
}

void MediaPlayer::LetSourceGo()
{
    if (source_ >= 0)
        ::close(source_);
    source_ = -1;
}

void MediaPlayer::Failed(const QString& message)
{
    // A missing codec or a damaged file ends up here, never in a crash.
    errorString_ = message;
    ShowState();
    emit errorOccurred(message);
}

void MediaPlayer::StatusChanged(MediaEngine::Status status)
{
    ShowState();
    if (status == MediaEngine::Status::Invalid)
        emit mediaInvalid();
}

void MediaPlayer::PlayStateChanged(PlayState state)
{
    ShowState();
    emit playbackStateChanged(state);
}

void MediaPlayer::SetUrl(const QString& path, base::Links links)
{
    if (path.isEmpty()) {
        Close();
        return;
    }
    // A FIFO, device or folder in the file's place is nothing the player can read, and
    // the media framework would wait in its open of a FIFO for ever; so the framework
    // never opens the name, only the file opened and checked here.
    QString why;
    const int file = OpenToPlay(path, links, why);
    if (file < 0) {
        Refuse(path, why);
        return;
    }
    if (!EnsurePlayer()) {
        ::close(file);
        Refuse(path, QStringLiteral("Не удалось загрузить модуль воспроизведения ") + EngineModule);
        return;
    }
    url_ = path;
    refused_ = false;
    errorString_.clear();
    engine_->Stop();
    engine_->SetSource(file, QFileInfo(path).absoluteFilePath());
    // The file played before goes once the engine has let it go.
    LetSourceGo();
    source_ = file;
    ShowDuration(engine_->Duration());
    ShowPosition(engine_->Position());
    engine_->Play();
    ShowState();
}

void MediaPlayer::Close()
{
    url_.clear();
    refused_ = false;
    if (engine_) {
        engine_->Stop();
        engine_->SetSource(-1, QString());
    }
    LetSourceGo();
    ShowDuration(0);
    ShowPosition(0);
    ShowState();
}

bool MediaPlayer::IsPlaying() const
{
    return PlaybackState() == PlayState::Playing;
}

PlayState MediaPlayer::PlaybackState() const
{
    return engine_ ? engine_->State() : PlayState::Stopped;
}

MediaEngine::Status MediaPlayer::Status() const
{
    return engine_ ? engine_->MediaStatus() : MediaEngine::Status::NoMedia;
}

QString MediaPlayer::Source() const
{
    return engine_ ? engine_->Source() : QString();
}

bool MediaPlayer::IsLoading() const
{
    return Status() == MediaEngine::Status::Loading;
}

bool MediaPlayer::IsLoaded() const
{
    return Status() == MediaEngine::Status::Ready || Status() == MediaEngine::Status::AtEnd;
}

bool MediaPlayer::AtEnd() const
{
    return Status() == MediaEngine::Status::AtEnd;
}

bool MediaPlayer::CannotPlay() const
{
    return refused_ || (engine_ && engine_->CannotPlay());
}

bool MediaPlayer::HasVideo() const
{
    return engine_ && engine_->HasVideo();
}

qint64 MediaPlayer::Position() const
{
    return engine_ ? engine_->Position() : 0;
}

bool MediaPlayer::SoundMuted() const
{
    return engine_ && engine_->IsMuted();
}

float MediaPlayer::SoundVolume() const
{
    return engine_ ? engine_->Volume() : 0.0f;
}

void MediaPlayer::PlayOrPause()
{
    if (!engine_ || url_.isEmpty() || refused_)
        return;
    // Play after the end starts again from the beginning.
    if (engine_->State() == PlayState::Playing)
        engine_->Pause();
    else
        engine_->Play();
}

void MediaPlayer::Stop()
{
    if (engine_)
        engine_->Stop();
}

void MediaPlayer::Seek(int ms)
{
    if (showingPosition_ || !engine_ || url_.isEmpty())
        return;
    engine_->SetPosition(ms);
}

void MediaPlayer::SetMuted(bool muted)
{
    cmdMute->setIcon(style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    cmdMute->setToolTip(muted ? QStringLiteral("Включить звук") : QStringLiteral("Выключить звук"));
    if (engine_)
        engine_->SetMuted(muted);
}

void MediaPlayer::SetVolume(int percent)
{
    if (engine_)
        engine_->SetVolume(percent / 100.0f);
}

void MediaPlayer::ShowState()
{
    const PlayState state = PlaybackState();
    const MediaEngine::Status status = Status();
    const bool usable =
        !url_.isEmpty() && status != MediaEngine::Status::NoMedia && status != MediaEngine::Status::Invalid;
    const bool playing = state == PlayState::Playing;
    if (showsPause_ != playing) {
        showsPause_ = playing;
        cmdPlay->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
        cmdPlay->setToolTip(playing ? QStringLiteral("Пауза") : QStringLiteral("Воспроизвести"));
    }
    cmdPlay->setEnabled(usable);
    cmdStop->setEnabled(usable && (state != PlayState::Stopped || position_ > 0));
    sldPosition->setEnabled(usable && engine_->IsSeekable());
}

void MediaPlayer::ShowPosition(qint64 ms)
{
    position_ = ms;
    if (!sldPosition->isSliderDown()) {
        showingPosition_ = true;
        sldPosition->setValue(int(std::min<qint64>(ms, sldPosition->maximum())));
        showingPosition_ = false;
    }
    ShowTime();
    cmdStop->setEnabled(cmdPlay->isEnabled() && (PlaybackState() != PlayState::Stopped || position_ > 0));
}

void MediaPlayer::ShowDuration(qint64 ms)
{
    duration_ = std::max<qint64>(ms, 0);
    showingPosition_ = true;
    sldPosition->setRange(0, int(std::min<qint64>(duration_, std::numeric_limits<int>::max())));
    sldPosition->setPageStep(std::max(1000, sldPosition->maximum() / 10));
    showingPosition_ = false;
    ShowTime();
}

void MediaPlayer::ShowTime()
{
    lblTime->setText(PlayTime(position_) + QStringLiteral(" / ") + PlayTime(duration_));
}

}  // namespace forms
