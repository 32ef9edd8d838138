// The controller's side of dragging clips: starting a drag and watching it end, drops on the drop
// rail, drops at a reorder caret, the shelf's rubber band, and moving one clip within the Pinned
// list or a pinboard.
//
// The monitor polls every 0.05 s instead of following each pointer event, and writes `isOutside`
// only when it changes, so observers of the drag are not woken at the polling rate. A released
// button ends the drag at the next poll, unless the desktop's drag has started: that one ends it. The Merge target collects clips across
// drags until two or more are collected; the collection empties when the Merge Lift opens and when the panel hides.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Drag/DropRailOutcome.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Drag/ReorderPlan.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {
namespace {

constexpr Duration dragPollInterval = Duration::milliseconds(50);

Task<void> performOn(std::shared_ptr<PanelModel> panel, ClipAction action, std::vector<ClipID> clips)
{
    co_await panel->perform(std::move(action), std::move(clips));
}

Task<void> applyMoves(std::shared_ptr<PanelController> self, std::vector<ReorderPlan::Move> plan)
{
    for (const ReorderPlan::Move& move : plan)
        co_await self->moveClip(move.clip, move.index);
}

std::vector<ClipID> resultOrder(const PanelModel& panel)
{
    return panel.results.read([](const std::vector<ClipSummary>& results) {
        std::vector<ClipID> order;
        order.reserve(results.size());
        for (const ClipSummary& result : results)
            order.push_back(result.id);
        return order;
    });
}

} // namespace

void PanelController::beginClipDrag(std::vector<ClipID> clips)
{
    if (clips.empty())
        return;
    dragState->begin(std::move(clips), app->panel->panelScope.get());
    dragState->monitor = spawn(platform_.main, dragMonitor(weak_from_this(), timing.sleep));
}

Task<void> PanelController::dragMonitor(std::weak_ptr<PanelController> weak, PanelTiming::Sleep sleep)
{
    while (!co_await isCancelled()) {
        if (!co_await sleep(dragPollInterval))
            co_return;
        const std::shared_ptr<PanelController> self = weak.lock();
        if (!self || self->dragState->clips.read([](const auto& clips) { return clips.empty(); }))
            co_return;
        self->updateDragOutside();
    }
}

void PanelController::updateDragOutside()
{
    PanelDragState& drag = *dragState;
    if (drag.clips.read([](const auto& clips) { return clips.empty(); }))
        return;
    if (!drag.desktopDragStarted && drag.isButtonDown && !drag.isButtonDown()) {
        drag.reset();
        return;
    }
    const std::optional<ui::Rect> frame = drag.windowFrame ? drag.windowFrame() : std::nullopt;
    const std::optional<ui::Point> pointer = frame && drag.pointer ? drag.pointer() : std::nullopt;
    if (!pointer)
        return;
    drag.isOutside.set(!frame->contains(*pointer));
}

bool PanelController::dropOnRail(DropRailTarget target, std::vector<ClipID> clips)
{
    using Case = DropRailOutcome::Case;
    std::optional<DropRailOutcome> decided = DropRailOutcome::of(target, clips, dragState->pendingMerge.get());
    dragState->reset();
    if (!decided)
        return false;
    DropRailOutcome& outcome = *decided;
    switch (outcome.outcomeCase) {
    case Case::enqueue:
        detach(performOn(app->panel, ClipAction::simple(ClipAction::Simple::enqueue), std::move(outcome.clips)));
        return true;
    case Case::pin:
        detach(performOn(app->panel, ClipAction::simple(ClipAction::Simple::pin), std::move(outcome.clips)));
        return true;
    case Case::merge:
        dragState->pendingMerge.set({});
        selectClips(outcome.clips);
        lifts_->openMergeLift();
        return true;
    case Case::mergeWaiting:
        dragState->pendingMerge.set(std::move(outcome.clips));
        announce(PanelUIStrings::dropMergeWaiting(locale()));
        return true;
    case Case::delete_:
        selectClips(outcome.clips);
        deleteSelection();
        return true;
    case Case::newPinboard:
        handleOrganizationRequest(OrganizationRequest{OrganizationRequest::NewPinboard{std::move(outcome.clips)}});
        return true;
    }
    return false;
}

bool PanelController::reorderDrop(std::vector<ClipID> clips, const ReorderInsertion& insertion)
{
    dragState->insertion.set(std::nullopt);
    const std::vector<ClipID> order = resultOrder(*app->panel);
    if (!allowsReorder() || clips.empty())
        return false;
    const auto at = std::ranges::find(order, insertion.clip);
    if (at == order.end())
        return false;
    const std::int64_t target = (at - order.begin()) + (insertion.after ? 1 : 0);
    std::vector<ReorderPlan::Move> plan = ReorderPlan::moves(clips, target, order);
    dragState->reset();
    if (!plan.empty())
        detach(applyMoves(shared_from_this(), std::move(plan)));
    return true;
}

void PanelController::selectMarquee(const std::vector<ClipID>& clips)
{
    if (clips.empty())
        return;
    const std::unordered_set<ClipID> covered(clips.begin(), clips.end());
    std::vector<ClipID> inOrder = resultOrder(*app->panel);
    std::erase_if(inOrder, [&](const ClipID& clip) { return !covered.contains(clip); });
    selectClips(inOrder);
}

void PanelController::selectClips(const std::vector<ClipID>& clips)
{
    if (clips.empty())
        return;
    PanelModel& panel = *app->panel;
    panel.focusClip(clips.front());
    for (auto clip = clips.begin() + 1; clip != clips.end(); ++clip)
        panel.toggleSelection(*clip);
}

Task<void> PanelController::moveClip(ClipID clip, std::int64_t index)
{
    const std::shared_ptr<PanelController> self = shared_from_this();
    const std::shared_ptr<PanelModel> panel = app->panel;
    if (panel->panelScope.get() == PanelScope::pinned()) {
        co_await panel->movePinnedClip(clip, index);
        co_return;
    }
    const std::optional<Pinboard> board = panel->currentPinboard(panel->panelScope.get());
    if (!board || !app->organization)
        co_return;
    // The organization model reports its own problem to whoever asks; a drop does not.
    co_await app->organization->moveClip(clip, board->id, index);
}

} // namespace tavlo
