#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace forms {

enum class PlayState { Stopped, Playing, Paused };

// The media framework as MediaPlayer drives it. Its one implementation stands in a
// module of its own (zorvin_media), loaded on the first play (base/CodeModule.h), so that
// neither program loads the media framework at its start. Only Qt Core and Widgets
// types pass between the two.
class MediaEngine {
public:
    enum class Status { NoMedia, Loading, Ready, AtEnd, Invalid };

    // What the engine reports, from the event loop.
    class Events {
    public:
        virtual void StatusChanged(Status status) = 0;
        virtual void PlayStateChanged(PlayState state) = 0;
        virtual void SeekableChanged() = 0;
        virtual void PositionChanged(qint64 ms) = 0;
        virtual void DurationChanged(qint64 ms) = 0;
        virtual void Failed(const QString& message) = 0;

    protected:
        ~Events() = default;
    };

    virtual ~MediaEngine() = default;

    // Plays the regular file open at `descriptor`: the very file the caller checked,
    // whatever stands at its name by now. The caller keeps the descriptor open for as
    // long as it is the source and closes it after the next SetSource. `path` is the
    // absolute path it was opened by, which Source() tells. A negative descriptor lets
    // the file go.
    virtual void SetSource(int descriptor, const QString& path) = 0;
    virtual QString Source() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SetPosition(qint64 ms) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual void SetVolume(float volume) = 0;  // 0 to 1

    virtual PlayState State() const = 0;
    virtual Status MediaStatus() const = 0;
    // The file is nothing the framework can play (its format, or no media at all).
    virtual bool CannotPlay() const = 0;
    virtual bool IsSeekable() const = 0;
    virtual bool HasVideo() const = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Duration() const = 0;
    virtual bool IsMuted() const = 0;
    virtual float Volume() const = 0;
};

// The module's one entry point: an engine that shows its video in the screen widget's
// layout and reports to events; the caller owns it and deletes it before the screen.
using MakeMediaEngineFunction = MediaEngine* (*)(QWidget* screen, MediaEngine::Events* events);
inline constexpr char MakeMediaEngineName[] = "zorvin_MakeMediaEngine";

}  // namespace forms
