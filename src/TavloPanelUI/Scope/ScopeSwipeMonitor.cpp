/*
 * Feeds the window's wheel events to a swipe tracker and cycles the panel's scope when the tracker
 * fires. Each event passes through the synthesizer for its phase, then `handle` filters it, fixes
 * its sign and returns whether it is consumed. `SwipeState` outlives single evaluations, so a
 * gesture continues while the view is rebuilt; `body` refreshes its panel and layout direction
 * each time.
 */
#include "TavloPanelUI/Scope/ScopeSwipeMonitor.h"

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/ScrollPhaseSynthesizer.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Scope/ScopeSwipeTracker.h"

#include <cmath>

namespace tavlo {
namespace {

using Phase = ui::ScrollWheelEvent::Phase;

// The monitor's state across evaluations: the gesture and the phases given to X11's events.
struct SwipeState {
    std::weak_ptr<PanelModel> panel;
    bool rightToLeft = false;
    ScopeSwipeTracker tracker;
    bool isTracking = false;
    std::shared_ptr<ui::ScrollPhaseSynthesizer> phases;

    bool handle(const ui::ScrollWheelEvent& event)
    {
        if (!event.isPrecise)
            return false;
        // With `inverted` false, a `deltaX` of 12 becomes -12. `dy` drops its sign, as only its
        // size is weighed against the travel.
        const double dx = event.inverted ? event.deltaX : -event.deltaX;
        const double dy = std::abs(event.deltaY);
        if (event.phase == Phase::momentum)
            return tracker.momentum();
        if (event.phase == Phase::began) {
            const ui::Point at = event.location;
            // Decided once per gesture, edges included: one that starts outside is ignored to its
            // end, even if the pointer moves over the bar.
            isTracking = at.x >= 0 && at.y >= 0 && at.x <= event.viewSize.width && at.y <= event.viewSize.height;
            if (!isTracking)
                return false;
            return carryOut(tracker.begin(dx, dy, rightToLeft));
        }
        if (!isTracking)
            return false;
        if (event.phase == Phase::ended || event.phase == Phase::cancelled) {
            isTracking = false;
            return tracker.end();
        }
        if (event.phase == Phase::changed)
            return carryOut(tracker.change(dx, dy, rightToLeft));
        return false;
    }

    bool carryOut(ScopeSwipeTracker::Step step)
    {
        if (step.forward) {
            // If the panel model is gone the change is skipped, but the event is still reported as
            // the tracker judged it.
            if (const std::shared_ptr<PanelModel> alive = panel.lock())
                alive->cycleScope(*step.forward);
        }
        return step.consumed;
    }
};

} // namespace

ui::View ScopeSwipeMonitor::body(ui::Context& context) const
{
    const std::shared_ptr<SwipeState> state = *context.state(std::make_shared<SwipeState>());
    state->panel = controller->app->panel;
    state->rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    if (!state->phases) {
        // The state owns the synthesizer, so the callback refers back weakly; a shared pointer
        // would form a cycle and neither would be freed. Events it emits go straight to `handle`,
        // not through `phased`.
        const std::weak_ptr<SwipeState> weak = state;
        state->phases = std::make_shared<ui::ScrollPhaseSynthesizer>(controller->platform().clock, controller->platform().main,
                                                                     [weak](const ui::ScrollWheelEvent& ended) {
                                                                         if (const std::shared_ptr<SwipeState> alive = weak.lock())
                                                                             alive->handle(ended);
                                                                     });
    }
    return ui::Rectangle()
        .fill(ui::Color{.alpha = 0})
        .allowsHitTesting(false)
        .onWindowScrollWheel([state](const ui::ScrollWheelEvent& event) { return state->handle(state->phases->phased(event)); })
        .accessibilityHidden(true)
        .testTag("scope.swipe");
}

} // namespace tavlo
