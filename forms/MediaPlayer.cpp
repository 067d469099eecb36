#include "forms/MediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace forms {

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

MediaPlayer::~MediaPlayer()
{
    if (player_)
        player_->stop();
}

void MediaPlayer::EnsurePlayer()
{
    if (player_)
        return;
    // The video surface starts the media framework, which takes a while: it is made
    // only when something is played, so a window that never plays starts fast.
    video_ = new QVideoWidget(this);
    layout()->addWidget(video_);
    video_->show();
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
        // A missing codec or a damaged file ends up here, never in a crash.
        errorString_ = message;
        emit errorOccurred(message);
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, &MediaPlayer::playbackStateChanged);
}

void MediaPlayer::SetUrl(const QString& path)
{
    if (path.isEmpty()) {
        Close();
        return;
    }
    EnsurePlayer();
    url_ = path;
    errorString_.clear();
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    player_->play();
}

void MediaPlayer::Close()
{
    url_.clear();
    if (!player_)
        return;
    player_->stop();
    player_->setSource(QUrl());
}

bool MediaPlayer::IsPlaying() const
{
    return PlaybackState() == QMediaPlayer::PlayingState;
}

QMediaPlayer::PlaybackState MediaPlayer::PlaybackState() const
{
    return player_ ? player_->playbackState() : QMediaPlayer::StoppedState;
}

}  // namespace forms
