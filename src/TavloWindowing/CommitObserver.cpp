/*
 * Turns the next paint of a window into one queued call, through an event filter that the window
 * owns. The filter is installed before the update is requested, so the paint it causes cannot slip
 * past.
 */
#include "TavloWindowing/CommitObserver.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace tavlo::CommitObserver {
namespace {

// Sees the paint before the window handles it, then queues the action behind it and goes.
class PaintWatcher final : public QObject {
public:
    PaintWatcher(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || fired_)
            return false;
        fired_ = true;
        watched->removeEventFilter(this);
        // At this point the paint is still undelivered. The queued call runs after it, and is
        // dropped if the watcher dies with its window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The local copy keeps the callable alive should the action destroy the window,
                // and this watcher with it.
                auto action = std::move(action_);
                deleteLater();
                action();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> action_;
    bool fired_ = false;
};

} // namespace

void afterNextCommit(QWidget& window, std::function<void()> action)
{
    new PaintWatcher(window, std::move(action));
    window.update();
}

} // namespace tavlo::CommitObserver
