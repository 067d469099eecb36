/*
 * Takes a shot in a fixed order: Window and Screen let the display settle, measure the captions
 * and only then grab and save, while Picture goes straight to saving. Problems do not stop the
 * run: Fail collects them as lines and echoes them to stderr. An empty folder name turns off Pause
 * and Save but leaves the measuring on.
 */
#include "tests/screenshots/Camera.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>

#include "tests/screenshots/Captions.h"

namespace screenshots {

Camera::Camera(const QString& folder) : pictures_(!folder.isEmpty()), folder_(folder)
{
    ready_ = !pictures_ || folder_.mkpath(QStringLiteral("."));
}

void Camera::Settle(QWidget* w)
{
    if (w) {
        QWidget* window = w->window();
        if (!window->isVisible())
            window->show();
        // A window that is not exposed within 5 s is only reported on stderr; it does not enter
        // the failure list.
        if (!QTest::qWaitForWindowExposed(window, 5000))
            std::fprintf(stderr, "screenshots: %s is not on screen\n", qPrintable(window->windowTitle()));
    }
    // Pending layouts and deferred calls; the pictures also wait for the late paints and
    // resizes of the window system.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (pictures_)
        Pause(250);
}

bool Camera::WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10000);
}

void Camera::Pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Events are handled while the time passes, so late paints still arrive; one long sleep would
    // hold them back.
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(10);
    }
}

void Camera::Window(const QString& name, QWidget* w)
{
    if (!w) {
        Fail(name + QStringLiteral(": no window"));
        return;
    }
    QWidget* window = w->window();
    Settle(window);
    Measure(name, {window});
    if (pictures_)
        Save(name, window->grab().toImage(), window->windowTitle());
}

void Camera::Screen(const QString& name)
{
    // With no widget given, this only flushes events and does not wait for a window to be exposed.
    Settle(nullptr);
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Popups and tooltips are not measured, though the screen grab still shows them.
        if (w->isVisible() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            windows << w;
    }
    Measure(name, windows);
    if (!pictures_)
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        Fail(name + QStringLiteral(": no screen"));
        return;
    }
    Save(name, screen->grabWindow(0).toImage());
}

void Camera::Picture(const QString& name, const QImage& image)
{
    if (pictures_)
        Save(name, image);
}

void Camera::Fail(const QString& what)
{
    failures_ << what;
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(what));
}

void Camera::Measure(const QString& name, const QList<QWidget*>& windows)
{
    for (QWidget* window : windows) {
        for (const QString& cut : CutCaptions(window)) {
            // A control is named once, in the first shot that shows it cut.
            if (reported_.contains(cut))
                continue;
            // The key is the whole line, with path, text and sizes, so a control cut with another
            // text is reported again.
            reported_.insert(cut);
            Fail(name + QStringLiteral(": cut caption ") + cut);
        }
    }
}

void Camera::Save(const QString& name, const QImage& image, const QString& title)
{
    // Names must differ within a run, since a repeated one overwrites the earlier PNG.
    const QString path = folder_.filePath(name + QStringLiteral(".png"));
    if (image.isNull() || !image.save(path, "PNG")) {
        Fail(name + QStringLiteral(": could not write ") + path);
        return;
    }
    // Without a window manager there is no title bar in the picture: the caption is listed.
    written_ << (title.isEmpty() ? path : path + QStringLiteral("\t\"") + title + u'"');
}

}  // namespace screenshots
