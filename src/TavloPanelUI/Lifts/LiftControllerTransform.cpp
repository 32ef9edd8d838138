// The Transform Lift: opening it with chosen steps, with a saved chain's steps or from a request
// the hotkeys left pending, its preview (the word difference is worked out on the background
// executor, never on the main turn), and saving its result as a new clip. A preview computed for
// steps the Lift no longer holds is dropped. The Split Lift opens here too.
#include "TavloPanelUI/Lifts/LiftController.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "TavloAppCore/ClipWork.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/TransformChain.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"

#include <algorithm>

namespace tavlo {
namespace {

// Steps are compared by value and order: a preview started for [A] no longer matches once the Lift
// holds [A, B].
bool holdsSteps(const LiftController& lifts, const std::vector<TransformID>& steps)
{
    return lifts.read<TransformLiftState>([&](const TransformLiftState& transform) { return transform.steps == steps; });
}

// Stricter than holdsSteps alone, because the Lift may have closed or given way to another while
// the texts were being made, with the same steps still in the state.
bool previewStillWanted(const LiftController& lifts, const std::vector<TransformID>& steps)
{
    const std::optional<PanelLift> lift = lifts.reads().lift().get();
    return lift && lift->liftCase == PanelLift::Case::transform && holdsSteps(lifts, steps);
}

// Runs detached, so it takes its arguments by value: the coroutine's frame must own them after the
// caller returns. The controller is held only between suspensions and locked again after each
// wait, so a slow preview does not keep it alive.
Task<void> storeTransformPreview(std::weak_ptr<LiftController> weak, ClipID clip, std::vector<TransformID> steps)
{
    std::shared_ptr<LiftController> lifts = weak.lock();
    if (!lifts)
        co_return;
    // Everything needed after the wait is fetched while the controller is locked. The shared
    // pointer keeps the clip work alive through the call below.
    const std::shared_ptr<ClipWork> panel = lifts->panel().clipWork();
    MainExecutor& main = lifts->platform().main;
    Executor* background = lifts->platform().background ? lifts->platform().background : &ThreadPool::shared();
    lifts.reset();
    const std::optional<std::pair<std::string, std::string>> texts = co_await panel->transformPreview(clip, steps);
    lifts = weak.lock();
    if (!lifts || !previewStillWanted(*lifts, steps))
        co_return;
    // No texts means the steps gave no preview: the old difference goes, which also disables the
    // footer's save button.
    if (!texts) {
        lifts->change<TransformLiftState>([](TransformLiftState& transform) {
            transform.diff.reset();
            transform.unavailable = true;
        });
        co_return;
    }
    // Released before the thread changes, so the background thread never holds the controller.
    lifts.reset();
    co_await background->schedule();
    TextDiff diff = TextDiff::diff(texts->first, texts->second);
    // Back to the main executor before the controller is locked or its state touched.
    co_await main.schedule();
    lifts = weak.lock();
    if (!lifts || !holdsSteps(*lifts, steps))
        co_return;
    // The listed preview text shown since opening gives way to the text the difference was worked
    // out from, so both sides agree.
    lifts->change<TransformLiftState>([&](TransformLiftState& transform) {
        transform.before = texts->first;
        transform.diff = std::move(diff);
        transform.unavailable = false;
    });
}

std::optional<std::string> previewTextOf(const LiftReads& reads, ClipID clip)
{
    return reads.results().read([&](const auto& results) -> std::optional<std::string> {
        const auto found = std::ranges::find(results, clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional(found->previewText);
    });
}

} // namespace

void LiftController::openSplitLift()
{
    const std::optional<ClipID> clip = reads().focused().get();
    if (!clip || !reads().focusedSummary())
        return;
    // The state is replaced before the Lift opens, so it never shows the parts of an earlier
    // split; refreshSplitParts comes last and works on the open Lift.
    state.setNotifying(SplitLiftState{});
    open(PanelLift{PanelLift::Case::split, *clip});
    refreshSplitParts(*clip);
}

// With a Transform Lift already open the new steps are added after its own: [A] given [B, C]
// becomes [A, B, C]. Otherwise a Lift opens on the current selection, and an empty selection opens
// nothing.
void LiftController::openTransformLift(std::vector<TransformID> steps)
{
    if (const std::optional<PanelLift> lift = reads().lift().get(); lift && lift->liftCase == PanelLift::Case::transform) {
        change<TransformLiftState>([&](TransformLiftState& transform) {
            std::ranges::move(steps, std::back_inserter(transform.steps));
            // The longer list is no longer the saved chain, so it loses the chain's name.
            transform.chainName.reset();
        });
        // The open Lift keeps the clips it was opened with, whatever is selected now.
        refreshTransformPreview(std::get<std::vector<ClipID>>(lift->payload));
        return;
    }
    std::vector<ClipID> clips = reads().orderedSelection();
    if (clips.empty())
        return;
    // The listed text stands in until the preview arrives, and the cleared difference keeps an
    // earlier result from being saved for these clips.
    change<TransformLiftState>([&](TransformLiftState& transform) {
        transform.steps = std::move(steps);
        transform.chainName.reset();
        transform.before = previewTextOf(reads(), clips.front());
        transform.diff.reset();
    });
    open(PanelLift{PanelLift::Case::transform, clips});
    refreshTransformPreview(std::move(clips));
}

// Unlike openTransformLift, this replaces the steps even when a Transform Lift is open, and keeps
// the chain's name. An unknown chain or one without steps does nothing.
void LiftController::openChainLift(const TransformChainID& chainID)
{
    const std::vector<TransformChain> chains = reads().transformChains();
    const auto chain = std::ranges::find(chains, chainID, &TransformChain::id);
    if (chain == chains.end() || chain->steps.empty())
        return;
    std::vector<ClipID> clips = reads().orderedSelection();
    if (clips.empty())
        return;
    change<TransformLiftState>([&](TransformLiftState& transform) {
        transform.steps = chain->steps;
        transform.chainName = chain->name;
        transform.before = previewTextOf(reads(), clips.front());
        transform.diff.reset();
    });
    open(PanelLift{PanelLift::Case::transform, clips});
    refreshTransformPreview(std::move(clips));
}

// A request is dropped when it is empty, when the panel is locked, or when a Lift of another kind
// is open; an open Transform Lift takes the steps in addition to its own.
void LiftController::applyPendingRequest()
{
    std::optional<std::vector<TransformID>> request = panel_->takeTransformRequest();
    if (!request || request->empty() || reads().isLocked())
        return;
    if (const std::optional<PanelLift> lift = reads().lift().get(); lift && lift->liftCase != PanelLift::Case::transform)
        return;
    if (reads().overlay().get())
        panel_->closeOverlay();
    openTransformLift(std::move(*request));
}

// Only the first clip is previewed, however many the Lift holds. Call it after the steps have
// changed, since it copies them as they stand.
void LiftController::refreshTransformPreview(std::vector<ClipID> clips)
{
    if (clips.empty())
        return;
    detach(storeTransformPreview(panel_->weakLifts(), clips.front(), current<TransformLiftState>().steps));
}

void LiftController::saveTransformResult()
{
    std::string after;
    const bool hasResult = read<TransformLiftState>([&](const TransformLiftState& transform) {
        if (!transform.diff)
            return false;
        // The result is rebuilt from the difference by leaving out the removed runs: removed
        // "red", added "blue" and kept " cat" give "blue cat".
        for (const TextDiff::Run& run : transform.diff->runs)
            if (run.kind != TextDiff::Kind::removed)
                after += run.text;
        return true;
    });
    if (!hasResult)
        return;
    panel_->peel();
    // The lambda captures nothing: it is gone before the coroutine finishes, and captures would go
    // with it, while parameters live in the coroutine's frame.
    detach([](std::shared_ptr<ClipWork> panel, std::string text) -> Task<void> {
        co_await panel->saveText(std::move(text));
    }(panel_->clipWork(), std::move(after)));
}

} // namespace tavlo
