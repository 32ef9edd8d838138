/*
 * Filters the application's events for key and mouse presses in one window and reports those that
 * UserHands attributes to the user. Showing the window starts the listening for sources if an act
 * is awaited, and hiding it stops that.
 */
#include "Tavlo/PanelUserActs.h"

#include "Tavlo/UserHands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tavlo {

PanelUserActs::PanelUserActs(QWidget& window, std::function<bool()> awaits, std::function<void()> acted, std::shared_ptr<UserHands> hands)
    : QObject(&window), window_(&window), awaits_(std::move(awaits)), acted_(std::move(acted)), hands_(std::move(hands))
{
    qApp->installEventFilter(this);
}

PanelUserActs::~PanelUserActs()
{
    // Stopping here also covers a window that is destroyed while it shows.
    qApp->removeEventFilter(this);
    listen(false);
}

void PanelUserActs::listen(bool on)
{
    // Repeated show or hide events thus reach the shared UserHands only once per change.
    if (on == listening_)
        return;
    listening_ = on;
    hands_->listen(on);
}

bool PanelUserActs::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The window shows after the panel opened: whether it waits for an act is known then, and the
    // presses' sources are heard only while it does.
    if (watched == window_ && (type == QEvent::Show || type == QEvent::Hide))
        listen(type == QEvent::Show && awaits_ && awaits_());
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress)
        return false;
    // The type test must precede the cast, since an application-wide filter also sees objects that
    // are not widgets.
    if (!window_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    // Asked again at each press, as the wait may have ended since the window appeared.
    if (!awaits_ || !awaits_())
        return false;
    const bool byHand = type == QEvent::KeyPress ? hands_->typed(static_cast<const QKeyEvent&>(*event))
                                                 : hands_->clicked(static_cast<const QMouseEvent&>(*event));
    if (byHand)
        acted_();
    // The event is only observed; the widget still receives it.
    return false;
}

} // namespace tavlo
