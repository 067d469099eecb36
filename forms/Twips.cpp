#include "forms/Twips.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace forms {

int Px(int twips)
{
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

double PxF(double twips)
{
    return twips / TwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

void Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsRect(left, top, width, height));
}

namespace {

// Keeps a window's frame at the wanted outer size. It only acts when the frame
// margins differ from those it last applied, so a later resize by the user or by
// code is left alone.
class OuterSizeKeeper : public QObject {
public:
    explicit OuterSizeKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    void SetWanted(QSize outerPx)
    {
        wanted_ = outerPx;
        Apply(true);
    }

    static OuterSizeKeeper* Of(QWidget* window)
    {
        // Without Q_OBJECT, findChild<OuterSizeKeeper*> would take any child (a label
        // placed before the size was set) for the keeper.
        for (QObject* child : window->children()) {
            if (auto* keeper = dynamic_cast<OuterSizeKeeper*>(child))
                return keeper;
        }
        return new OuterSizeKeeper(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            switch (event->type()) {
                case QEvent::Show:
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::WinIdChange:
                    Apply(false);
                    break;
                default:
                    break;
            }
        }
        return false;
    }

private:
    QSize Margins() const { return window_->frameGeometry().size() - window_->geometry().size(); }

    void Apply(bool always)
    {
        // A maximised or full-screen window has its size from the screen.
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        const QSize margins = Margins();
        if (!always && margins == applied_)
            return;
        applied_ = margins;
        const QSize client = (wanted_ - margins).expandedTo(QSize(0, 0));
        // Fixed dialog borders keep their fixed size, only at the corrected value.
        if (window_->minimumSize() == window_->maximumSize())
            window_->setFixedSize(client);
        else
            window_->resize(client);
    }

    QWidget* window_;
    QSize wanted_;
    QSize applied_;
};

}  // namespace

void SetOuterSize(QWidget* window, int widthTw, int heightTw)
{
    OuterSizeKeeper::Of(window)->SetWanted(QSize(Px(widthTw), Px(heightTw)));
}

void SetOuterGeometry(QWidget* window, int leftTw, int topTw, int widthTw, int heightTw)
{
    // move() of a window places its frame, which is what an outer position means.
    window->move(Px(leftTw), Px(topTw));
    SetOuterSize(window, widthTw, heightTw);
}

}  // namespace forms
