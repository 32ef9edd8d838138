/*
 * Turns changes of the panel model into calls on the controller, gathered so that a burst of them
 * is handled once. The constructor records some starting values, observes five of the model's
 * observables and queues a first reaction. An observer only calls `schedule`, which queues `react`
 * on the main executor unless one is already waiting. `react` then compares the model with `seen_`
 * and makes the calls that belong to the differences.
 */
#include "TavloPanelUI/Controller/PanelModelReactions.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPreviews/ClipPreviewCache.h"

#include <algorithm>

namespace tavlo {
namespace {

// Reads the list in place and copies out identifiers only, at most `warmedResults` of them: 200
// results give 60, and 5 give 5.
std::vector<ClipID> warmedIDs(const PanelModel& panel)
{
    return panel.results.read([](const std::vector<ClipSummary>& results) {
        std::vector<ClipID> ids;
        const std::size_t count = std::min(results.size(), PanelModelReactions::warmedResults);
        ids.reserve(count);
        for (std::size_t index = 0; index < count; ++index)
            ids.push_back(results[index].id);
        return ids;
    });
}

std::optional<ClipID> firstID(const PanelModel& panel)
{
    return panel.results.read(
        [](const std::vector<ClipSummary>& results) { return results.empty() ? std::nullopt : std::optional<ClipID>(results.front().id); });
}

// The summaries are copied only when the identifiers changed: a new page further down changes none
// of them.
void warmFirstResults(PanelController& controller)
{
    std::vector<ClipSummary> first = controller.app->panel->results.read([](const std::vector<ClipSummary>& results) {
        return std::vector<ClipSummary>(
            results.begin(), results.begin() + static_cast<std::ptrdiff_t>(std::min(results.size(), PanelModelReactions::warmedResults)));
    });
    // No handle is kept here, so preparing a newer list does not cancel the work begun for an
    // older one.
    spawnDetached(controller.platform().main, controller.previewCache->prepareAnalyses(std::move(first)));
}

} // namespace

PanelModelReactions::PanelModelReactions(const std::shared_ptr<PanelController>& controller) : controller_(controller)
{
    PanelModel& panel = *controller->app->panel;
    // Recording these three keeps the first reaction from taking the starting values for changes.
    // `warmedIDs` is left at none, which differs even from an empty list, so the first reaction
    // prepares analyses whatever the results are.
    seen_.phase = panel.phase.get();
    seen_.isKey = panel.isKey.get();
    seen_.firstID = firstID(panel);
    // The observers capture `this`, so the object has to stay where it was constructed; the
    // deleted copy operations keep it there.
    const auto watch = [&](auto& model) { subscriptions_.push_back(model.observe([this](auto&&...) { schedule(); })); };
    watch(panel.phase);
    watch(panel.isKey);
    watch(panel.results);
    watch(panel.focused);
    watch(panel.transformRequest);
    schedule();
}

void PanelModelReactions::schedule()
{
    const std::shared_ptr<PanelController> controller = controller_.lock();
    // The flag is set by the same test that reads it. Three changes before the executor runs queue
    // one reaction: the first finds false and goes on, the other two find true and return.
    if (!controller || std::exchange(isScheduled_, true))
        return;
    // The reactions go with the controller that owns them, and the controller is gone then.
    controller->platform().main.execute([weak = controller_, this] {
        if (weak.lock())
            react();
    });
}

void PanelModelReactions::react()
{
    // Cleared before any call below, so a change those calls make to the model queues another
    // reaction instead of being lost.
    isScheduled_ = false;
    const std::shared_ptr<PanelController> controller = controller_.lock();
    if (!controller)
        return;
    PanelModel& panel = *controller->app->panel;

    // The exchange comes first in the condition so that each phase is recorded, including those
    // that call nothing. Otherwise a later return to hidden would compare equal to the old value
    // and be missed.
    if (const PanelModel::Phase phase = panel.phase.get(); std::exchange(seen_.phase, phase) != phase && phase == PanelModel::Phase::hidden)
        controller->panelDidHide();

    if (const bool isKey = panel.isKey.get(); std::exchange(seen_.isKey, isKey) != isKey && !isKey) {
        controller->endReveal();
        controller->endPressReveal();
        if (!controller->revealedTexts.get().empty())
            controller->revealedTexts.set({});
    }

    if (std::vector<ClipID> ids = warmedIDs(panel); seen_.warmedIDs != ids) {
        seen_.warmedIDs = std::move(ids);
        warmFirstResults(*controller);
    }

    // `exchange` hands over the old identifier while storing the new one. Either may be none, when
    // the list was or has become empty.
    if (const std::optional<ClipID> first = firstID(panel); seen_.firstID != first)
        controller->markArrivals(std::exchange(seen_.firstID, first), first);

    if (std::optional<ClipID> focused = panel.focused.get(); seen_.focused != focused) {
        seen_.focused = std::move(focused);
        controller->refreshShapePreviews();
        controller->schedulePaneSync();
    }

    if (std::optional<std::vector<TransformID>> request = panel.transformRequest.get(); seen_.transformRequest != request) {
        // A request that has become none is recorded but applies nothing. Asking for the same
        // transforms again afterwards therefore counts as a change.
        const bool isPending = request.has_value();
        seen_.transformRequest = std::move(request);
        if (isPending)
            controller->lifts().applyPendingRequest();
    }
}

} // namespace tavlo
