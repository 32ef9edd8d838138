/*
 * Keeps a scope and a focused clip per layout and puts them back on a switch. The modifier watches
 * two values: a change of layout saves the place being left and restores the other one, and a
 * change of the result ids tries the pending clip again. The memory and the pending clip are view
 * state, so each handler copies them out, works on the copy and sets it back.
 */
#include "TavloPanelUI/LayoutMemory.h"

#include "Platform/UI/Context.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

void LayoutMemory::layoutChanged(PanelController& controller, std::optional<ClipID>& pendingClip, PanelLayout old, PanelLayout now)
{
    PanelModel& panel = *controller.app->panel;
    // Saved before anything is restored, since the lines below change the very scope and focus
    // read here.
    places.insert_or_assign(old, Place{panel.panelScope.get(), panel.focused.get()});
    const auto remembered = places.find(now);
    // On the first visit to a layout there is nothing to restore, so scope, focus and a clip still
    // pending stay as they are.
    if (remembered == places.end())
        return;
    const Place target = remembered->second;
    if (const std::optional<PinboardID>& board = target.scope.pinboardID()) {
        const bool exists = controller.app->organization && controller.app->organization->pinboards.read([&](const auto& boards) {
            return std::ranges::find(boards, *board, &Pinboard::id) != boards.end();
        });
        // A panel without an organization model counts the board as gone too.
        if (!exists)
            return;
    }
    if (panel.panelScope.get() != target.scope)
        panel.setPanelScope(target.scope);
    // Assigned even when the place had no clip, which drops one still pending from an earlier
    // switch.
    pendingClip = target.clip;
    // Tried at once, because the results may already hold the clip and their ids may then never
    // change to trigger the other handler.
    applyPendingClip(controller, pendingClip);
}

void LayoutMemory::applyPendingClip(PanelController& controller, std::optional<ClipID>& pendingClip)
{
    if (!pendingClip)
        return;
    PanelModel& panel = *controller.app->panel;
    const bool listed = panel.results.read(
        [&](const auto& results) { return std::ranges::find(results, *pendingClip, &ClipSummary::id) != results.end(); });
    if (!listed)
        return;
    // The pending clip is emptied as it is taken, so a later change of the results cannot pull the
    // focus back to it.
    const ClipID clip = *std::exchange(pendingClip, std::nullopt);
    panel.focusClip(clip);
}

ui::View LayoutMemoryModifier::body(ui::Context& context, const ui::View& content) const
{
    PanelModel& panel = *controller->app->panel;
    // The ids below are gathered while the body runs, so it has to run again when the results
    // change for `onChange` to see a new list.
    context.observe(panel.results);
    const ui::State<LayoutMemory> memory = context.state(LayoutMemory{});
    const ui::State<std::optional<ClipID>> pendingClip = context.state(std::optional<ClipID>{});
    std::vector<ClipID> resultIDs;
    panel.results.read([&](const auto& results) {
        for (const ClipSummary& result : results)
            resultIDs.push_back(result.id);
    });
    // The handlers hold the controller weakly, so they do not keep it alive, and they do nothing
    // once it is gone.
    const std::weak_ptr<PanelController> weak = controller;
    return content
        .onChange(context.observed(panel.layoutInEffect),
                  [weak, memory, pendingClip](const PanelLayout& old, const PanelLayout& now) {
                      const std::shared_ptr<PanelController> self = weak.lock();
                      if (!self)
                          return;
                      LayoutMemory updated = memory.get();
                      std::optional<ClipID> pending = pendingClip.get();
                      updated.layoutChanged(*self, pending, old, now);
                      memory.set(std::move(updated));
                      pendingClip.set(pending);
                  })
        .onChange(std::move(resultIDs), [weak, pendingClip](const std::vector<ClipID>&, const std::vector<ClipID>&) {
            const std::shared_ptr<PanelController> self = weak.lock();
            if (!self)
                return;
            std::optional<ClipID> pending = pendingClip.get();
            LayoutMemory::applyPendingClip(*self, pending);
            pendingClip.set(pending);
        });
}

} // namespace tavlo
