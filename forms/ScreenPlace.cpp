/*
 * Centres a window at once, or through an event filter that waits for its show event. The filter
 * is a child of the window and goes with it.
 */
#include "forms/ScreenPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // move() places the frame's corner, so the frame is what gets centred: 800x600 on a 1920x1040
    // work area at 0,0 lands at 560,220.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {

class Centerer : public QObject {
public:
    Centerer(QWidget* window, Centring when) : QObject(window), when_(when) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the show, when the frame is known.
        if (event->type() == QEvent::Show && watched == parent()) {
            CentreOnScreen(static_cast<QWidget*>(watched));
            // Deferred, as the filter is still running here.
            if (when_ == Centring::FirstShow)
                deleteLater();
        }
        return false;
    }

private:
    Centring when_;
};

}  // namespace

void CentreWhenShown(QWidget* window, Centring when)
{
    new Centerer(window, when);
}

}  // namespace forms
