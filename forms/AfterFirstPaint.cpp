#include "forms/AfterFirstPaint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> then)
        : QObject(widget), widget_(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A window can be painted before the screen shows it (at show, ahead of its
        // expose); only a paint of an exposed window reaches the screen. That frame is
        // handed over once every widget is painted, so the work waits for the event loop.
        if (event->type() == QEvent::Paint && then_ && widget_->windowHandle() &&
            widget_->windowHandle()->isExposed()) {
            QTimer::singleShot(0, widget_, [then = std::move(then_)] {
                // The frame may still wait in the connection to the window system; it
                // goes out before the work, or the window stays blank during it.
                QGuiApplication::sync();
                then();
            });
            then_ = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget* widget, std::function<void()> then)
{
    new FirstPaintWatch(widget, std::move(then));
}

}  // namespace forms
