/*
 * Turns live windows into PNG files and records what was written and what failed. Window() and
 * Screen() let the event loop settle, grab an image and, like Picture(), pass it to Save(). Errors
 * end up in Fail(), which adds them to a list, so one bad picture does not stop the ones after it.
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

namespace screenshots {

Camera::Camera(const QString& folder) : folder_(folder)
{
    ready_ = folder_.mkpath(QStringLiteral("."));
}

void Camera::Settle(QWidget* w)
{
    if (w) {
        QWidget* window = w->window();
        if (!window->isVisible())
            window->show();
        // A timeout is reported on stderr but is not counted as a failure; the grab still goes
        // ahead.
        if (!QTest::qWaitForWindowExposed(window, 5000))
            std::fprintf(stderr, "screenshots: %s is not on screen\n", qPrintable(window->windowTitle()));
    }
    // Layouts, deferred paints and late resizes of the window system.
    Pause(250);
}

// Handles events while it waits; a plain sleep would hold back paints and timers.
void Camera::Pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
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
    Save(name, window->grab().toImage(), window->windowTitle());
}

void Camera::Screen(const QString& name)
{
    Settle(nullptr);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        Fail(name + QStringLiteral(": no screen"));
        return;
    }
    Save(name, screen->grabWindow(0).toImage());
}

void Camera::Picture(const QString& name, const QImage& image)
{
    Save(name, image);
}

void Camera::Fail(const QString& what)
{
    failures_ << what;
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(what));
}

void Camera::Save(const QString& name, const QImage& image, const QString& title)
{
    const QString path = folder_.filePath(name + QStringLiteral(".png"));
    // A null image, such as a failed screen grab, counts as a failure just like a write error.
    if (image.isNull() || !image.save(path, "PNG")) {
        Fail(name + QStringLiteral(": could not write ") + path);
        return;
    }
    // Without a window manager there is no title bar in the picture: the caption is listed.
    written_ << (title.isEmpty() ? path : path + QStringLiteral("\t\"") + title + u'"');
}

}  // namespace screenshots
