#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

// Shows a window and handles events until the given part of it has been painted once.
inline void ShowAndWaitForPaint(QWidget* window, QWidget* part)
{
    class PaintSeen : public QObject {
    public:
        bool seen = false;

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                seen = true;
            return false;
        }
    } painted;
    part->installEventFilter(&painted);
    window->show();
    while (!painted.seen)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    part->removeEventFilter(&painted);
}

}  // namespace bench
