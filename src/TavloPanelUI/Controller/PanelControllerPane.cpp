// The preview pane's own snapshot of the focused clip, taken at most once per main-thread turn,
// and the screen-reader regions: focusing one with an announcement (the view layer's reading
// focus steps between them, PanelRegionModifier.h), and the few keys a region takes while it has
// the focus.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Strings/PanelDetailStrings.h"

#include <algorithm>

namespace tavlo {

namespace {

using Modifiers = PanelKeyPress::Modifiers;
using KeyCase = PanelKeyPress::Key::Case;

// The weak pointer keeps a waiting sync from prolonging the controller's life; if the controller
// is gone, the task just ends.
Task<void> syncPaneLater(std::weak_ptr<PanelController> weak)
{
    if (const std::shared_ptr<PanelController> self = weak.lock())
        self->syncPaneFocus();
    co_return;
}

} // namespace

// Looks up the snapshot's clip among the results first and then as the one-time code. A clip that
// is in neither gives no summary rather than the focused clip's, so the pane never mixes two
// clips.
std::optional<ClipSummary> PanelController::paneClip() const
{
    const std::optional<ClipID> shown = paneFocus.get().clip;
    const PanelModel& panel = *app->panel;
    if (!shown)
        return panel.focusedSummary();
    const std::optional<ClipSummary> listed = panel.results.read([&](const auto& results) -> std::optional<ClipSummary> {
        const auto found = std::ranges::find(results, *shown, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
    });
    if (listed)
        return listed;
    const std::optional<ClipSummary> code = panel.oneTimeCode.get();
    if (code && code->id == *shown)
        return code;
    return std::nullopt;
}

// Clip and shapes come from the same snapshot, so the pane doesn't offer the shapes of a newly
// focused clip beside the old one. Only without a snapshot are the model's live values used, and
// an unresolved shape then counts as the original.
std::pair<std::vector<PasteShape>, PasteShape> PanelController::paneShapes() const
{
    const PaneFocus focus = paneFocus.get();
    if (focus.clip)
        return {focus.shapes, focus.shape};
    const PanelModel& panel = *app->panel;
    const std::optional<ShapeResolution> resolution = panel.shapeResolution.get();
    return {panel.availableShapes.get(), resolution ? resolution->shape : PasteShape::original};
}

void PanelController::syncPaneFocus()
{
    // Cleared on direct syncs too. A task that is still queued then takes one more snapshot, which
    // does no harm.
    paneSyncScheduled = false;
    const PanelModel& panel = *app->panel;
    const std::optional<ShapeResolution> resolution = panel.shapeResolution.get();
    paneFocus.set(PaneFocus{.clip = panel.focused.get(),
                            .shapes = panel.availableShapes.get(),
                            .shape = resolution ? resolution->shape : PasteShape::original});
}

// An empty pane is filled at once. Otherwise requests are merged: five focus moves before the
// queued task runs lead to one sync, and it reads the fifth focus.
void PanelController::schedulePaneSync()
{
    if (!paneFocus.get().clip) {
        syncPaneFocus();
        return;
    }
    if (paneSyncScheduled)
        return;
    // Set before the task is detached, because the sync clears it. Set afterwards, it could stay
    // true when the task had already run, and block later syncs.
    paneSyncScheduled = true;
    detach(syncPaneLater(weak_from_this()));
}

void PanelController::refreshPaneShapes()
{
    // When the focus has moved on from the clip shown, the snapshot is left to the scheduled sync.
    if (paneFocus.get().clip == app->panel->focused.get())
        syncPaneFocus();
}

void PanelController::focusRegion(PanelRegion region)
{
    focusedRegion.set(region);
    if (region == PanelRegion::query)
        focusQuery();
    announce(PanelUIStrings::regionName(region, locale()));
}

void PanelController::focusQuery()
{
    queryFocused.set(true);
}

// True means the key was used here; no value leaves it to the caller, even where the focused
// region has changed.
std::optional<bool> PanelController::handleRegionKey(const PanelKeyPress& press, ui::LayoutDirection direction)
{
    const PanelRegion region = focusedRegion.get();
    if (region == PanelRegion::query)
        return std::nullopt;
    const bool rightToLeft = direction == ui::LayoutDirection::rightToLeft;
    const Modifiers modifiers = press.modifiers;
    const KeyCase key = press.key.keyCase;
    if (key == KeyCase::tab && (modifiers == Modifiers::super || modifiers == (Modifiers::super | Modifiers::shift)))
        return std::nullopt;
    if (key == KeyCase::escape && modifiers.isEmpty()) {
        focusRegion(PanelRegion::query);
        return true;
    }
    if ((key == KeyCase::left || key == KeyCase::right) && modifiers.isEmpty() && region == PanelRegion::scopeBar) {
        // The comparison flips the arrows for right-to-left layouts: Right passes true in a
        // left-to-right layout and false in a right-to-left one, Left the reverse.
        perform(PanelCommand::cycleScope((key == KeyCase::right) != rightToLeft));
        return true;
    }
    if (modifiers.contains(Modifiers::ctrl) || modifiers.contains(Modifiers::super))
        return std::nullopt;
    if (!press.text || press.text->empty())
        return std::nullopt;
    // These keys don't count as typing even if they carry text, so the region keeps the focus.
    if (key == KeyCase::tab || key == KeyCase::up || key == KeyCase::down || key == KeyCase::left || key == KeyCase::right)
        return std::nullopt;
    // Typing goes back to the query field, quietly: the key still reaches its usual target.
    focusedRegion.set(PanelRegion::query);
    return std::nullopt;
}

} // namespace tavlo
