#pragma once

#include <QMediaPlayer>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QSlider;
class QToolButton;
class QVideoWidget;

namespace forms {

// Plays a sound or video file like the old media player control: setting the URL
// starts playback, Close stops it and lets the file go. The widget is placed, sized,
// shown and hidden like any control; hidden, it still plays sound.
//
// Its bottom 495 twips are the player's control bar, made of the desktop's own
// widgets: play/pause, stop, the position (drag or click to seek), the elapsed and
// total time, mute and, where the bar is wide enough, the volume. The rest above the
// bar shows the video. The bar follows the player: a sound that has ended shows
// stopped at its end, and play starts it again from the beginning.
//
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

    // The control bar and its controls. The bar takes no keyboard focus: the window
    // around the player keeps its own keys (a typed answer, the picker's lists).
    QWidget* bar;
    QToolButton* cmdPlay;  // play, or pause while playing
    QToolButton* cmdStop;
    QSlider* sldPosition;  // milliseconds
    QLabel* lblTime;       // elapsed / total, minutes and seconds
    QToolButton* cmdMute;  // checked: muted
    QSlider* sldVolume;    // percent; shown only where the bar has room for it

    // The bar's height in twips, the height of the old control's bar.
    static constexpr int BarHeight = 495;

signals:
    void errorOccurred(const QString& message);
    void playbackStateChanged(QMediaPlayer::PlaybackState state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void EnsurePlayer();
    void LayOutBar();
    void PlayOrPause();
    void Stop();
    void Seek(int ms);
    void SetMuted(bool muted);
    void SetVolume(int percent);
    void ShowState();
    void ShowPosition(qint64 ms);
    void ShowDuration(qint64 ms);
    void ShowTime();

    QWidget* screen_;  // the black area above the bar that holds the video
    QVideoWidget* video_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QString url_;
    QString errorString_;
    qint64 position_ = 0;
    qint64 duration_ = 0;
    bool showingPosition_ = false;
    bool showsPause_ = false;  // cmdPlay's face  // the slider is being set from the player, not by the user
};

}  // namespace forms
