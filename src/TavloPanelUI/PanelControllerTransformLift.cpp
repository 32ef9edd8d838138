// The Transform Lift: opening it with chosen steps, with a saved chain's steps or from a request
// the hotkeys left pending, its preview (the word difference is worked out on the background
// executor, never on the main turn), and saving its result as a new clip. A preview computed for
// steps the Lift no longer holds is dropped.
#include "TavloPanelUI/PanelController.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"

#include <algorithm>

namespace tavlo {
namespace {

// True while a Transform Lift is open with exactly these steps in this order.
bool previewStillWanted(const PanelController& controller, const PanelModel& panel, const std::vector<TransformID>& steps)
{
    const std::optional<PanelLift> lift = panel.lift.get();
    return lift && lift->liftCase == PanelLift::Case::transform && controller.lifts.get().transforms == steps;
}

// Computes the before and after texts of one clip and their difference in stages, letting go of
// the controller at each wait and checking on return that the result is still wanted.
Task<void> storeTransformPreview(std::weak_ptr<PanelController> weak, ClipID clip, std::vector<TransformID> steps)
{
    std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    const std::shared_ptr<PanelModel> panel = controller->app->panel;
    MainExecutor& main = controller->platform().main;
    // Both executors are picked up while the controller is at hand, because it is released before
    // they are used. They must outlive this task.
    Executor* background = controller->platform().background ? controller->platform().background : &ThreadPool::shared();
    controller.reset();
    const std::optional<std::pair<std::string, std::string>> texts = co_await panel->transformPreview(clip, steps);
    controller = weak.lock();
    if (!controller || !previewStillWanted(*controller, *panel, steps))
        co_return;
    // Without texts the preview is marked unavailable and the old difference removed, which also
    // leaves saveTransformResult nothing to save.
    if (!texts) {
        LiftState state = controller->lifts.get();
        state.transformDiff.reset();
        state.transformUnavailable = true;
        controller->lifts.setNotifying(std::move(state));
        co_return;
    }
    controller.reset();
    co_await background->schedule();
    TextDiff diff = TextDiff::diff(texts->first, texts->second);
    // The way back to the main turn must come before the controller is locked again, as lifts is
    // read and written there.
    co_await main.schedule();
    controller = weak.lock();
    if (!controller || controller->lifts.get().transforms != steps)
        co_return;
    LiftState state = controller->lifts.get();
    state.transformBefore = texts->first;
    state.transformDiff = std::move(diff);
    state.transformUnavailable = false;
    controller->lifts.setNotifying(std::move(state));
}

// The clip's listed text, or none if it is not among the results. The Lifts show it as the text
// before the transform until the full one has been computed.
std::optional<std::string> previewTextOf(const PanelModel& panel, ClipID clip)
{
    return panel.results.read([&](const auto& results) -> std::optional<std::string> {
        const auto found = std::ranges::find(results, clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional(found->previewText);
    });
}

} // namespace

// Opens on the focused clip, always with the first rule. The old parts are cleared so that those
// of an earlier clip do not appear while the new ones are computed.
void PanelController::openSplitLift()
{
    const std::optional<ClipID> clip = app->panel->focused.get();
    if (!clip || !app->panel->focusedSummary())
        return;
    LiftState state = lifts.get();
    state.splitRule = 0;
    state.splitParts.clear();
    lifts.setNotifying(std::move(state));
    app->panel->lift.set(PanelLift{PanelLift::Case::split, *clip});
    refreshSplitParts(*clip);
}

// With a Transform Lift already open the steps are appended: one holding A that is given B then
// runs A and B on the same clips. Otherwise a new Lift opens for the selection with just the given
// steps.
void PanelController::openTransformLift(std::vector<TransformID> steps)
{
    if (const std::optional<PanelLift> lift = app->panel->lift.get(); lift && lift->liftCase == PanelLift::Case::transform) {
        LiftState state = lifts.get();
        std::ranges::move(steps, std::back_inserter(state.transforms));
        // Once steps are added, the list is no longer the saved chain, so its name is dropped.
        state.chainName.reset();
        lifts.setNotifying(std::move(state));
        app->panel->lift.set(*lift);
        refreshTransformPreview(std::get<std::vector<ClipID>>(lift->payload));
        return;
    }
    std::vector<ClipID> clips = app->panel->orderedSelection();
    if (clips.empty())
        return;
    LiftState state = lifts.get();
    state.transforms = std::move(steps);
    state.chainName.reset();
    state.transformBefore = previewTextOf(*app->panel, clips.front());
    state.transformDiff.reset();
    lifts.setNotifying(std::move(state));
    app->panel->lift.set(PanelLift{PanelLift::Case::transform, clips});
    refreshTransformPreview(std::move(clips));
}

// Opens the Lift with a saved chain's steps and name. Unlike openTransformLift it replaces the
// steps of a Lift already open and takes the present selection. An unknown chain or one without
// steps opens nothing.
void PanelController::openChainLift(const TransformChainID& chainID)
{
    if (!app->profiles)
        return;
    // A copy of the list, so the iterator found in it stays valid down to the end of the method.
    const std::vector<TransformChain> chains = app->profiles->chains.get();
    const auto chain = std::ranges::find(chains, chainID, &TransformChain::id);
    if (chain == chains.end() || chain->steps.empty())
        return;
    std::vector<ClipID> clips = app->panel->orderedSelection();
    if (clips.empty())
        return;
    LiftState state = lifts.get();
    state.transforms = chain->steps;
    state.chainName = chain->name;
    state.transformBefore = previewTextOf(*app->panel, clips.front());
    state.transformDiff.reset();
    lifts.setNotifying(std::move(state));
    app->panel->lift.set(PanelLift{PanelLift::Case::transform, clips});
    refreshTransformPreview(std::move(clips));
}

void PanelController::applyPendingRequest()
{
    PanelModel& panel = *app->panel;
    std::optional<std::vector<TransformID>> request = panel.transformRequest.get();
    if (!request)
        return;
    // The request is cleared before the checks below, so one turned down because the app is locked
    // or another Lift is open is gone and does not open a Lift later.
    panel.transformRequest.set(std::nullopt);
    if (request->empty() || (app->appLock && app->appLock->isLocked.get()))
        return;
    if (const std::optional<PanelLift> lift = panel.lift.get(); lift && lift->liftCase != PanelLift::Case::transform)
        return;
    if (panel.overlay.get())
        closeOverlay();
    openTransformLift(std::move(*request));
}

// Previews the first clip only, even if the Lift holds several. The steps are copied from lifts,
// so they must be stored there before this call.
void PanelController::refreshTransformPreview(std::vector<ClipID> clips)
{
    if (clips.empty())
        return;
    detach(storeTransformPreview(weak_from_this(), clips.front(), lifts.get().transforms));
}

// Saves the previewed result as a new clip; without a finished difference there is nothing to
// save.
void PanelController::saveTransformResult()
{
    const std::optional<TextDiff>& diff = lifts.get().transformDiff;
    if (!diff)
        return;
    std::string after;
    // The result is put together from the runs that were not removed: a kept "a ", a removed "b"
    // and an added "c" give "a c".
    for (const TextDiff::Run& run : diff->runs)
        if (run.kind != TextDiff::Kind::removed)
            after += run.text;
    app->panel->peel();
    // The lambda captures nothing on purpose: its parameters are kept in the coroutine's own
    // frame, while captures would vanish with the temporary lambda at the end of this statement.
    detach([](std::shared_ptr<PanelModel> panel, std::string text) -> Task<void> {
        co_await panel->saveText(std::move(text));
    }(app->panel, std::move(after)));
}

} // namespace tavlo
