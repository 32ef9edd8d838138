/*
 * Keeps the state of one drag and the names of the rail's targets. `begin` clears what the
 * previous drag left in the fields it sets, `reset` cancels the monitor and returns to idle, and
 * the constructor installs default pointer queries that can be replaced.
 */
#include "TavloPanelUI/Drag/PanelDragState.h"

#include "Platform/UI/Input/GlobalPointer.h"

namespace tavlo {

std::string_view rawValue(DropRailTarget target)
{
    switch (target) {
    case DropRailTarget::newPinboard:
        return "newPinboard";
    case DropRailTarget::queue:
        return "queue";
    case DropRailTarget::merge:
        return "merge";
    case DropRailTarget::pin:
        return "pin";
    case DropRailTarget::delete_:
        return "delete";
    }
    return {};
}

std::optional<DropRailTarget> dropRailTarget(std::string_view raw)
{
    // Compares with `rawValue`, so both directions share one set of names; a target absent from
    // `allDropRailTargets` would never be found.
    for (const DropRailTarget target : allDropRailTargets) {
        if (rawValue(target) == raw)
            return target;
    }
    return std::nullopt;
}

PanelDragState::PanelDragState()
    : isButtonDown([] {
          const std::optional<ui::GlobalPointer> now = ui::queryGlobalPointer();
          return !now || now->primaryButtonDown;
      }),
      pointer([]() -> std::optional<ui::Point> {
          if (const std::optional<ui::GlobalPointer> now = ui::queryGlobalPointer())
              return now->location;
          return std::nullopt;
      })
{
}

void PanelDragState::begin(std::vector<ClipID> dragged, std::optional<PanelScope> scope)
{
    clips.set(std::move(dragged));
    sourceScope.set(std::move(scope));
    isOutside.set(false);
    hovered.set(std::nullopt);
    // `reset` leaves the last refusal standing, so a new drag has to clear it here.
    refused.set(std::nullopt);
    insertion.set(std::nullopt);
    desktopDragStarted = false;
}

void PanelDragState::reset()
{
    // The monitor is cancelled before the fields it follows are emptied, and an empty handle
    // replaces it.
    monitor.cancel();
    monitor = TaskHandle();
    desktopDragStarted = false;
    clips.set({});
    sourceScope.set(std::nullopt);
    isOutside.set(false);
    hovered.set(std::nullopt);
    insertion.set(std::nullopt);
}

} // namespace tavlo
