/*
 * Puts an invisible rectangle into the view tree that carries one onChange for each watched value
 * and turns its changes into controller calls. The body observes the model's fields first, so a
 * change builds the view again and each handler can compare the old value with the new one.
 * Handlers hold the controller weakly and do nothing once it is gone. The trailing true on three
 * of them makes them run at first appearance as well.
 */
#include "TavloPanelUI/PanelModelObservers.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/LiftController.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelGlass.h"
#include "TavloPreviews/ClipPreviewCache.h"

#include <algorithm>
#include <cstddef>

namespace tavlo {
namespace {

// Identifiers alone decide whether to warm again: a result that changes in other ways but keeps
// its id and place is no change.
std::vector<ClipID> idsOf(const std::vector<ClipSummary>& results)
{
    std::vector<ClipID> ids;
    ids.reserve(results.size());
    for (const ClipSummary& result : results)
        ids.push_back(result.id);
    return ids;
}

std::optional<ClipID> firstID(const PanelModel& panel)
{
    // Only the first id is copied out of the results; with no results the answer is empty, which
    // the observer below also sees as a change.
    return panel.results.read([](const std::vector<ClipSummary>& results) {
        return results.empty() ? std::nullopt : std::optional<ClipID>(results.front().id);
    });
}

// The first results, which are warmed: a new page further down changes none of them.
std::vector<ClipSummary> firstResults(const PanelModel& panel)
{
    return panel.results.read([](const std::vector<ClipSummary>& results) {
        // The min keeps the end iterator inside the vector: 12 results give all 12, 200 give the
        // first 60.
        return std::vector<ClipSummary>(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(std::min(results.size(), PanelModelObservers::warmedResults)));
    });
}

void warmFirstResults(PanelController& controller)
{
    // The work is detached on the main executor: nothing here waits for it or stops it, and each
    // change of the first ids starts another round.
    spawnDetached(controller.platform().main, controller.previewCache->prepareAnalyses(firstResults(*controller.app->panel)));
}

} // namespace

ui::View PanelModelObservers::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.phase);
    context.observe(panel.isKey);
    context.observe(panel.results);
    context.observe(panel.focused);
    context.observe(panel.transformRequest);
    const PanelFrameCommits commits = context.environment(panelFrameCommits);
    const std::weak_ptr<PanelController> weak = controller;
    // The locked pointer holds the controller for the length of the call, so it can't go away
    // halfway through.
    const auto alive = [weak](auto&& call) {
        if (const std::shared_ptr<PanelController> strong = weak.lock())
            call(*strong);
    };
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .accessibilityHidden()
        .allowsHitTesting(false)
        .onChange(panel.phase.get(),
                  [alive, commits](const PanelModel::Phase&, const PanelModel::Phase& now) {
                      // Hidden is handled here and then leaves at the next check; the phases that
                      // are neither hidden nor visible just leave.
                      if (now == PanelModel::Phase::hidden)
                          alive([](PanelController& controller) { controller.panelDidHide(); });
                      if (now != PanelModel::Phase::visible)
                          return;
                      // Where the environment supplies a commit hook, the call waits for the next
                      // frame; otherwise it runs at once. As it may run later, it goes through the
                      // weak pointer again and is dropped if the controller is gone by then.
                      std::function<void()> appeared = [alive] { alive([](PanelController& controller) { controller.panelDidAppear(); }); };
                      if (commits.afterNextCommit)
                          (*commits.afterNextCommit)(std::move(appeared));
                      else
                          appeared();
                  })
        .onChange(panel.isKey.get(),
                  [alive](const bool&, const bool& isKey) {
                      if (isKey)
                          return;
                      alive([](PanelController& controller) {
                          controller.endReveal();
                          controller.endPressReveal();
                          // The set is written only when it holds something, so losing the
                          // keyboard with nothing revealed does not touch the value.
                          if (!controller.revealedTexts.get().empty())
                              controller.revealedTexts.set({});
                      });
                  })
        .onChange(
            idsOf(firstResults(panel)),
            [alive](const std::vector<ClipID>&, const std::vector<ClipID>&) { alive([](PanelController& controller) { warmFirstResults(controller); }); },
            true)
        .onChange(firstID(panel),
                  [alive](const std::optional<ClipID>& previous, const std::optional<ClipID>& now) {
                      // Capturing by reference is enough because alive runs the call before it
                      // returns.
                      alive([&](PanelController& controller) { controller.markArrivals(previous, now); });
                  })
        .onChange(
            panel.focused.get(),
            [alive](const std::optional<ClipID>&, const std::optional<ClipID>&) {
                alive([](PanelController& controller) {
                    controller.refreshShapePreviews();
                    controller.schedulePaneSync();
                });
            },
            true)
        .onChange(
            panel.transformRequest.get(),
            [alive](const std::optional<std::vector<TransformID>>&, const std::optional<std::vector<TransformID>>& now) {
                // Clearing the request is a change too, but has nothing to apply.
                if (now)
                    alive([](PanelController& controller) { controller.lifts().applyPendingRequest(); });
            },
            true);
}

} // namespace tavlo
