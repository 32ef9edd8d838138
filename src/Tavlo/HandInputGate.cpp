/*
 * Filters the application's events down to those of one window and swallows presses that
 * `UserHands` does not vouch for, along with clicks that come too early. Each swallowed press is
 * remembered by button or scan code until its release, which is swallowed as well, so widgets do
 * not see a release without its press.
 */
#include "Tavlo/HandInputGate.h"

#include "Tavlo/UserHands.h"
#include "TavloSupport/Log.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tavlo {

// `settledAt_` reads `clock_`, which must therefore be declared before it. The settling time
// already runs from construction.
HandInputGate::HandInputGate(QWidget& window, std::shared_ptr<UserHands> hands, Clock clock)
    : QObject(&window), window_(&window), hands_(std::move(hands)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })), settledAt_(clock_())
{
    hands_->listen(true);
    qApp->installEventFilter(this);
}

HandInputGate::~HandInputGate()
{
    qApp->removeEventFilter(this);
    hands_->listen(false);
}

bool HandInputGate::eventFilter(QObject* watched, QEvent* event)
{
    // `window_` turns null once the window is being destroyed. The cast is valid only after the
    // widget check, as the filter sees events of plain objects too.
    if (!window_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    return holdsBack(*event);
}

bool HandInputGate::holdsBack(QEvent& event)
{
    switch (event.type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::ZOrderChange:
        // Events of child widgets arrive here as well, so a child shown or moved inside the window
        // also restarts the wait.
        settledAt_ = clock_();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& press = static_cast<const QMouseEvent&>(event);
        const bool settled = clock_() - settledAt_ >= settleTime;
        // At 499 ms a click is held without asking `hands_`; from 500 ms on, `hands_` decides.
        if (settled && hands_->clicked(press))
            return false;
        buttons_ |= press.button();
        Log::logger(Log::Category::ui)
            .notice("A click was kept from a prompt: {}",
                    publicValue(settled ? "no hand made it" : "it came in the prompt's first moment"));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& release = static_cast<const QMouseEvent&>(event);
        if (!buttons_.testFlag(release.button()))
            return false;
        buttons_.setFlag(release.button(), false);
        return true;
    }
    case QEvent::KeyPress: {
        const auto& press = static_cast<const QKeyEvent&>(event);
        if (hands_->typed(press))
            return false;
        // The scan code names the physical key, which stays the same if a modifier changes between
        // press and release.
        keys_.insert(press.nativeScanCode());
        if (!press.isAutoRepeat())
            Log::logger(Log::Category::ui).notice("A key was kept from a prompt: no hand typed it");
        return true;
    }
    case QEvent::KeyRelease: {
        const auto& release = static_cast<const QKeyEvent&>(event);
        // An auto-repeat release does not end the hold: the code stays in the set until the real
        // release, whose `erase` returns 1 and swallows it.
        if (release.isAutoRepeat())
            return keys_.contains(release.nativeScanCode());
        return keys_.erase(release.nativeScanCode()) > 0;
    }
    default:
        return false;
    }
}

} // namespace tavlo
