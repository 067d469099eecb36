#include "forms/FocusHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>

namespace forms {

namespace {

bool IsActivationReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

class FocusHook : public QObject {
public:
    FocusHook(QWidget* w, QEvent::Type type, std::function<void()> handler)
        : QObject(w), type_(type), handler_(std::move(handler))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_ && !IsActivationReason(static_cast<QFocusEvent*>(event)->reason())) {
            // A copy: the handler may remove this hook (e.g. by deleting its window).
            const std::function<void()> handler = handler_;
            handler();
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

// Qt gives the focus to the pressed widget before the press reaches it. When the
// button is no longer its window's focus widget by the time the press arrives, a
// focus handler has moved the focus away in between: the press and its release are
// swallowed. Installed on the application or on single buttons; both give the same
// verdict, so being installed twice does no harm.
class PressGuard : public QObject {
public:
    static PressGuard* Instance()
    {
        static QPointer<PressGuard> guard;
        if (!guard)
            guard = new PressGuard(qApp);
        return guard;
    }

    void WatchApplication()
    {
        if (!watchingApplication_ && qApp) {
            qApp->installEventFilter(this);
            watchingApplication_ = true;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                break;
            case QEvent::MouseButtonRelease:
                if (swallowRelease_ && watched == swallowRelease_) {
                    if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                        swallowRelease_ = nullptr;
                    return true;
                }
                return false;
            default:
                return false;
        }
        // A release that never reached its button must not eat a later one.
        swallowRelease_ = nullptr;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !event->spontaneous())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!WasToTakeFocus(button, mouse->position().toPoint()))
            return false;
        if (button->window()->focusWidget() == FocusTarget(button))
            return false;
        swallowRelease_ = button;
        return true;
    }

private:
    explicit PressGuard(QObject* parent) : QObject(parent) {}

    static QWidget* FocusTarget(QWidget* w)
    {
        while (w->focusProxy())
            w = w->focusProxy();
        return w;
    }

    // Mirrors Qt's rule for giving the focus on a click.
    static bool WasToTakeFocus(QAbstractButton* button, QPoint pos)
    {
        const QWidget* target = FocusTarget(button);
        return button->isEnabled() && button->rect().contains(pos) &&
               (button->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
               (target->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
    }

    bool watchingApplication_ = false;
    QPointer<QAbstractButton> swallowRelease_;
};

}  // namespace

void OnGotFocus(QWidget* w, std::function<void()> handler)
{
    new FocusHook(w, QEvent::FocusIn, std::move(handler));
    CancelPressOnFocusLossEverywhere();
}

void OnLostFocus(QWidget* w, std::function<void()> handler)
{
    new FocusHook(w, QEvent::FocusOut, std::move(handler));
    CancelPressOnFocusLossEverywhere();
}

void CancelPressOnFocusLoss(QAbstractButton* button)
{
    button->installEventFilter(PressGuard::Instance());
}

void CancelPressOnFocusLossEverywhere()
{
    PressGuard::Instance()->WatchApplication();
}

}  // namespace forms
