#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace screenshots {

// Takes the pictures: waits until a window is on screen and laid out, grabs it (or the
// whole screen, for the full-screen run window and the windows over it) and writes one
// PNG per window and state into the output folder. With every shot it measures the
// captions of what it shows; a cut one is a failure. Without a folder it only measures:
// no pictures, and nothing waits for time to pass.
class Camera {
public:
    // An empty folder: measuring only.
    explicit Camera(const QString& folder);

    bool Ready() const { return ready_; }
    // One line per picture: its path, and the window's caption after a tab.
    const QStringList& Written() const { return written_; }
    const QStringList& Failures() const { return failures_; }

    // The window of w, as the window draws itself (no frame: there is no window manager).
    void Window(const QString& name, QWidget* w);
    // The whole screen: the run window with the viewer or the player in front of it.
    void Screen(const QString& name);
    // A picture put together from several grabs.
    void Picture(const QString& name, const QImage& image);

    // Lets the event loop run until the window is exposed and its pending paints are done.
    void Settle(QWidget* w);
    // Waits until the condition holds; false when it did not within a generous bound.
    static bool WaitFor(const std::function<bool()>& condition);

    void Fail(const QString& what);

private:
    void Save(const QString& name, const QImage& image, const QString& title = QString());
    // The captions of the windows in the shot.
    void Measure(const QString& name, const QList<QWidget*>& windows);
    static void Pause(int ms);

    bool pictures_ = false;
    QDir folder_;
    QSet<QString> reported_;
    bool ready_ = false;
    QStringList written_;
    QStringList failures_;
};

}  // namespace screenshots
