/*
 * Lets a test act on a modal window while the code that opened it is blocked in its event loop.
 * OnNextModal returns at once after scheduling Poll, so call it before the step that opens the
 * window. Poll then reschedules itself until it runs the action or reports a timeout.
 */
#include "tests/support/ModalWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace testsupport {

namespace {

struct ModalWait {
    std::function<void(QWidget*)> action;
    QPointer<QWidget> before;  // a modal window already open is not the next one
    bool hadBefore = false;
    QElapsedTimer clock;
    int timeoutMs = 0;
};

void Poll(std::shared_ptr<ModalWait> wait)
{
    QWidget* modal = QApplication::activeModalWidget();
    // If the earlier window has been destroyed, before is null and any modal window counts as new.
    const bool isNew = modal && (!wait->hadBefore || modal != wait->before);
    if (isNew && modal->isVisible()) {
        wait->action(modal);
        return;
    }
    if (wait->clock.elapsed() > wait->timeoutMs) {
        QTest::qFail("No modal window opened", __FILE__, __LINE__);
        return;
    }
    // Capturing the shared pointer by value keeps the wait alive between polls.
    QTimer::singleShot(10, qApp, [wait] { Poll(wait); });
}

}  // namespace

void OnNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto wait = std::make_shared<ModalWait>();
    wait->action = std::move(action);
    wait->before = QApplication::activeModalWidget();
    wait->hadBefore = !wait->before.isNull();
    wait->timeoutMs = timeoutMs;
    wait->clock.start();
    QTimer::singleShot(0, qApp, [wait] { Poll(wait); });
}

bool ActivateWindow(QWidget* w)
{
    QWidget* window = w->window();
    if (!window->isVisible())
        window->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

}  // namespace testsupport
