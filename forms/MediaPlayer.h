#pragma once

#include <QWidget>

#include <memory>

#include "base/RegularFileReader.h"
#include "forms/MediaEngine.h"

class QLabel;
class QSlider;
class QToolButton;

namespace forms {

// Plays a sound or video file: setting the URL starts playback, Close stops it and
// lets the file go. The widget is placed, sized, shown and hidden like any control;
// hidden, it still plays sound.
//
// Its bottom 495 twips are the player's control bar, made of the desktop's own
// widgets: play/pause, stop, the position (drag or click to seek), the elapsed and
// total time, mute and, where the bar is wide enough, the volume. The rest above the
// bar shows the video. The bar follows the player: a sound that has ended shows
// stopped at its end, and play starts it again from the beginning.
//
// The player itself is made on first use, so windows that never play pay nothing: the
// media framework is a module loaded then (MediaEngine.h). Without that module every
// file is one the player cannot play.
//
// The file is opened here, once, and the player is given that open file: what was
// checked is what plays, even when something else is put at the name in between. Only
// a regular file is played; a FIFO, device, folder or link in its place (or nothing) is
// a file the player cannot play, never opened as a file nor waited on.
class MediaPlayer : public QWidget, private MediaEngine::Events {
    Q_OBJECT
public:
    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    // A local file path (never a network address). An empty path closes the player.
    // A link at the path is followed only when asked: for a file the user picked
    // anywhere on the computer, never for the program folder's copies.
    void SetUrl(const QString& path, base::Links links = base::Links::Refused);
    QString Url() const { return url_; }
    void Close();

    bool IsPlaying() const;
    PlayState PlaybackState() const;
    QString ErrorString() const { return errorString_; }

    // What the player holds; before the first SetUrl, and without the media framework,
    // nothing at all.
    bool HasPlayer() const { return engine_ != nullptr; }
    QString Source() const;  // the absolute path of the file given to the player
    bool IsLoading() const;
    bool IsLoaded() const;  // ready to play, or played to its end
    bool AtEnd() const;
    // The file is nothing the player can play (also when the media framework is missing).
    bool CannotPlay() const;
    bool HasVideo() const;
    qint64 Position() const;
    bool SoundMuted() const;
    float SoundVolume() const;

    // The control bar and its controls. The bar takes no keyboard focus: the window
    // around the player keeps its own keys (a typed answer, the picker's lists).
    QWidget* bar;
    QToolButton* cmdPlay;  // play, or pause while playing
    QToolButton* cmdStop;
    QSlider* sldPosition;  // milliseconds
    QLabel* lblTime;       // elapsed / total, minutes and seconds
    QToolButton* cmdMute;  // checked: muted
    QSlider* sldVolume;    // percent; shown only where the bar has room for it

    // The control bar's height in twips, at the bottom of the widget; the video has
    // the rest above it.
    static constexpr int BarHeight = 495;

signals:
    void errorOccurred(const QString& message);
    void playbackStateChanged(forms::PlayState state);
    // The player found out that the file is nothing it can play.
    void mediaInvalid();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // MediaEngine::Events
    void StatusChanged(MediaEngine::Status status) override;
    void PlayStateChanged(PlayState state) override;
    void SeekableChanged() override { ShowState(); }
    void PositionChanged(qint64 ms) override { ShowPosition(ms); }
    void DurationChanged(qint64 ms) override { ShowDuration(ms); }
    void Failed(const QString& message) override;

    bool EnsurePlayer();
    void Refuse(const QString& path, const QString& message);
    void ReportLater(const QString& message);
    void LetSourceGo();
    MediaEngine::Status Status() const;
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
    std::unique_ptr<MediaEngine> engine_;
    // The file was never handed to the player: it is no regular file, or the media
    // framework could not be loaded for it.
    bool refused_ = false;
    int source_ = -1;  // the open file the player plays, held as long as it is the source
    QString url_;
    QString errorString_;
    qint64 position_ = 0;
    qint64 duration_ = 0;
    bool showingPosition_ = false;  // the slider is being set from the player, not by the user
    bool showsPause_ = false;       // cmdPlay's face
};

}  // namespace forms
