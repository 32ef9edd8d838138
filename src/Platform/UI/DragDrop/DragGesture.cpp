/*
 * Turns the router's start and location pairs into DragValue callbacks and guarantees one end per
 * drag. The release handler and the disappearance handler share one session, and each takes the
 * value out of it, so the second to run finds nothing and stays silent.
 */
#include "Platform/UI/DragDrop/DragGesture.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Input/EventHandlerNode.h"

#include <memory>
#include <optional>

namespace tavlo::ui {
namespace {

// The drag under way, shared by the router's handlers and the disappearance handler, which may
// run in either order: whichever runs first ends the drag.
struct DragSession {
    // Holds a value only between the first change and the end of a drag.
    std::optional<DragValue> current;
};

} // namespace

View DragGesture::body(Context& context, const View& content) const
{
    const std::shared_ptr<DragSession> session = context.state(std::make_shared<DragSession>()).get();
    EventHandlers handlers{
        .dragMinimumDistance = minimumDistance,
        .dragChanged =
            [session, changed = changed](Point start, Point location, EventModifiers held) {
                session->current = DragValue{start, location, held};
                if (changed)
                    changed(*session->current);
            },
        .dragEnded =
            [session, ended = ended](Point start, Point location) {
                // Emptied before the callback runs, so if that callback makes the view disappear,
                // the end is not reported twice. A release with no change before it reports
                // nothing.
                const std::optional<DragValue> last = std::exchange(session->current, std::nullopt);
                if (!last)
                    return;
                // The release brings no modifiers, so those of the last change are used.
                if (ended)
                    ended(DragValue{start, location, last->modifiers});
            },
    };
    // No release position exists here, so the end repeats the last change as it was.
    return View(std::make_shared<const EventHandlerNode>(content, std::move(handlers))).onDisappear([session, ended = ended] {
        const std::optional<DragValue> last = std::exchange(session->current, std::nullopt);
        if (last && ended)
            ended(*last);
    });
}

} // namespace tavlo::ui
