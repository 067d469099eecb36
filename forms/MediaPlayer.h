#pragma once

#include <QMediaPlayer>
#include <QWidget>

class QAudioOutput;
class QVideoWidget;

namespace forms {

// Plays a sound or video file like the old media player control: setting the URL
// starts playback, Close stops it and lets the file go. The widget shows the video and
// is placed, sized, shown and hidden like any control; hidden, it still plays sound.
// The player itself is made on first use, so windows that never play pay nothing.
class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    // A local file path (never a network address). An empty path closes the player.
    void SetUrl(const QString& path);
    QString Url() const { return url_; }
    void Close();

    bool IsPlaying() const;
    QMediaPlayer::PlaybackState PlaybackState() const;
    QString ErrorString() const { return errorString_; }

    // For tests and callers that want to look closer; null until the first SetUrl.
    QMediaPlayer* Player() const { return player_; }

signals:
    void errorOccurred(const QString& message);
    void playbackStateChanged(QMediaPlayer::PlaybackState state);

private:
    void EnsurePlayer();

    QVideoWidget* video_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QString url_;
    QString errorString_;
};

}  // namespace forms
