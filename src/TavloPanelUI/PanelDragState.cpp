/*
 * Holds one drag's clips and source scope: begin stores them and clears the marks of an earlier
 * drag, while reset cancels the monitor task before emptying the clips.
 */
#include "TavloPanelUI/PanelDragState.h"

namespace tavlo {

void PanelDragState::begin(std::vector<ClipID> dragged, std::optional<PanelScope> scope)
{
    clips.set(std::move(dragged));
    sourceScope.set(std::move(scope));
    isOutside.set(false);
    hovered.set(std::nullopt);
    refused.set(std::nullopt);
    insertion.set(std::nullopt);
}

void PanelDragState::reset()
{
    monitor.cancel();
    monitor = TaskHandle();
    clips.set({});
    sourceScope.set(std::nullopt);
    isOutside.set(false);
    hovered.set(std::nullopt);
    insertion.set(std::nullopt);
}

} // namespace tavlo
