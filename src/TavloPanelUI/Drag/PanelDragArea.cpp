/*
 * Moves the panel window by hand: the body lays out a clear rectangle whose drag gesture feeds
 * press, move and release to one handle, and the handle reads the pointer and sets the window's
 * position through three callbacks. The handle's `start` is the whole drag state: set by the
 * press, read by each move, cleared by the release. The callbacks must therefore be installed
 * before the gesture's first event, which the body does each time it runs.
 */
#include "TavloPanelUI/Drag/PanelDragArea.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Windows/WindowPlacement.h"

#include <memory>

namespace tavlo {

bool PanelDragArea::HandleView::mouseDown()
{
    // With no callback or no window position `start` stays empty, so the gesture's next change is
    // tried as a press again.
    const std::optional<ui::Point> origin = windowOrigin ? windowOrigin() : std::nullopt;
    if (!origin)
        return false;
    start = Start{mouseLocation(), *origin};
    return true;
}

bool PanelDragArea::HandleView::mouseDragged()
{
    if (!start || !windowOrigin || !windowOrigin())
        return false;
    const ui::Point pointer = mouseLocation();
    // Measured from the start, not from the previous move, so rounding or skipped events do not
    // add up. Pressed at (100, 100) with the window at (40, 20), a pointer at (130, 90) puts the
    // window at (70, 10).
    setWindowOrigin({start->origin.x + (pointer.x - start->pointer.x), start->origin.y + (pointer.y - start->pointer.y)});
    return true;
}

bool PanelDragArea::HandleView::mouseUp()
{
    const bool dragging = start.has_value();
    start.reset();
    return dragging;
}

ui::View PanelDragArea::body(ui::Context& context) const
{
    const std::shared_ptr<ui::WindowPlacement> placement = context.environment(ui::env::windowPlacement);
    const std::shared_ptr<HandleView> handle = *context.state(std::make_shared<HandleView>());
    // The callbacks hold the placement weakly, so the handle does not keep it alive. Once it is
    // gone the origin is none, and a move in progress does nothing.
    const std::weak_ptr<ui::WindowPlacement> weak = placement;
    handle->mouseLocation = [weak] {
        const std::shared_ptr<ui::WindowPlacement> alive = weak.lock();
        return alive ? alive->pointerLocation() : ui::Point{};
    };
    handle->windowOrigin = [weak]() -> std::optional<ui::Point> {
        const std::shared_ptr<ui::WindowPlacement> alive = weak.lock();
        return alive ? alive->position() : std::nullopt;
    };
    handle->setWindowOrigin = [weak](ui::Point origin) {
        if (const std::shared_ptr<ui::WindowPlacement> alive = weak.lock())
            alive->setPosition(origin);
    };
    // The press begins the drag at once (distance 0); the gesture's own locations move with the
    // window, so only the handle's screen positions are read.
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .contentShape(ui::Rectangle())
        .modifier(ui::DragGesture{.minimumDistance = 0,
                                  .changed =
                                      [handle](const ui::DragValue&) {
                                          // The gesture reports no separate press: a change
                                          // without a start counts as one and moves nothing.
                                          if (!handle->start)
                                              handle->mouseDown();
                                          else
                                              handle->mouseDragged();
                                      },
                                  .ended = [handle](const ui::DragValue&) { handle->mouseUp(); }})
        .accessibilityHidden(true)
        .testTag("panel.dragArea");
}

} // namespace tavlo
