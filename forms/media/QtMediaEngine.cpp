// The media framework behind MediaPlayer, built as the module zorvin_media: Qt
// Multimedia and everything it loads come in only with this module.

#include "forms/MediaEngine.h"

#include <QAudioOutput>
#include <QLayout>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>
#include <QWidget>

namespace {

using forms::MediaEngine;
using forms::PlayState;

PlayState FromQt(QMediaPlayer::PlaybackState state)
{
    switch (state) {
        case QMediaPlayer::PlayingState:
            return PlayState::Playing;
        case QMediaPlayer::PausedState:
            return PlayState::Paused;
        default:
            return PlayState::Stopped;
    }
}

MediaEngine::Status FromQt(QMediaPlayer::MediaStatus status)
{
    switch (status) {
        case QMediaPlayer::NoMedia:
            return MediaEngine::Status::NoMedia;
        case QMediaPlayer::LoadingMedia:
            return MediaEngine::Status::Loading;
        case QMediaPlayer::EndOfMedia:
            return MediaEngine::Status::AtEnd;
        case QMediaPlayer::InvalidMedia:
            return MediaEngine::Status::Invalid;
        default:
            return MediaEngine::Status::Ready;
    }
}

class QtMediaEngine final : public MediaEngine {
public:
    QtMediaEngine(QWidget* screen, Events* events)
    {
        video_ = new QVideoWidget(screen);
        if (screen->layout())
            screen->layout()->addWidget(video_);
        video_->show();
        player_ = new QMediaPlayer;
        audio_ = new QAudioOutput(player_);
        player_->setAudioOutput(audio_);
        player_->setVideoOutput(video_);
        QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                         [events](QMediaPlayer::Error, const QString& message) { events->Failed(message); });
        QObject::connect(player_, &QMediaPlayer::playbackStateChanged, player_,
                         [events](QMediaPlayer::PlaybackState state) { events->PlayStateChanged(FromQt(state)); });
        QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_,
                         [events](QMediaPlayer::MediaStatus status) { events->StatusChanged(FromQt(status)); });
        QObject::connect(player_, &QMediaPlayer::seekableChanged, player_, [events] { events->SeekableChanged(); });
        QObject::connect(player_, &QMediaPlayer::positionChanged, player_,
                         [events](qint64 ms) { events->PositionChanged(ms); });
        QObject::connect(player_, &QMediaPlayer::durationChanged, player_,
                         [events](qint64 ms) { events->DurationChanged(ms); });
    }

    ~QtMediaEngine() override
    {
        // Nothing is reported any more; the video output goes before the player.
        QObject::disconnect(player_, nullptr, nullptr, nullptr);
        player_->stop();
        delete video_;
        delete player_;
    }

    void SetSource(int descriptor, const QString& path) override
    {
        if (descriptor < 0) {
            player_->setSource(QUrl());
            path_.clear();
            return;
        }
        // The framework opens a file by its name, again at every new start. The
        // descriptor's name under /proc reopens the very file the descriptor holds, so
        // no FIFO or other file put at `path` since is ever opened, and the framework
        // still reads in its own threads (handed a QIODevice, Qt would read the whole
        // file in the event loop's thread).
        path_ = path;
        player_->setSource(QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/") + QString::number(descriptor)));
    }
    QString Source() const override { return player_->source().isEmpty() ? QString() : path_; }
    void Play() override { player_->play(); }
    void Pause() override { player_->pause(); }
    void Stop() override { player_->stop(); }
    void SetPosition(qint64 ms) override { player_->setPosition(ms); }
    void SetMuted(bool muted) override { audio_->setMuted(muted); }
    void SetVolume(float volume) override { audio_->setVolume(volume); }

    PlayState State() const override { return FromQt(player_->playbackState()); }
    Status MediaStatus() const override { return FromQt(player_->mediaStatus()); }
    bool CannotPlay() const override
    {
        return player_->error() == QMediaPlayer::FormatError || player_->mediaStatus() == QMediaPlayer::InvalidMedia;
    }
    bool IsSeekable() const override { return player_->isSeekable(); }
    bool HasVideo() const override { return player_->hasVideo(); }
    qint64 Position() const override { return player_->position(); }
    qint64 Duration() const override { return player_->duration(); }
    bool IsMuted() const override { return audio_->isMuted(); }
    float Volume() const override { return audio_->volume(); }

private:
    QVideoWidget* video_;
    QMediaPlayer* player_;
    QAudioOutput* audio_;
    QString path_;  // the name the source was opened by
};

}  // namespace

extern "C" Q_DECL_EXPORT MediaEngine* zorvin_MakeMediaEngine(QWidget* screen, MediaEngine::Events* events)
{
    return new QtMediaEngine(screen, events);
}

// The entry point has the type MediaPlayer resolves it as.
[[maybe_unused]] static constexpr forms::MakeMediaEngineFunction CheckedEntry = &zorvin_MakeMediaEngine;
