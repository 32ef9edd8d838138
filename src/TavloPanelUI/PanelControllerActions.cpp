// The actions a clip cell offers (its context menu and the actions overlay list the catalogue's
// sections), running a chosen item, and the start of a drag of clips out of the panel.
#include "TavloPanelUI/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ClipOpenTarget.h"
#include "TavloAppCore/PanelLift.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/ActionCatalog.h"
#include "TavloPanelUI/PanelDragState.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

// A free coroutine that takes the model by value: its frame owns a reference, so the model
// outlives the wait even if the controller goes.
Task<void> openFocusedClip(std::shared_ptr<PanelModel> panel, ClipOpenTarget target, ClipID clip)
{
    co_await panel->openClip(target, clip);
}

Task<void> copyFocusedClipLink(std::shared_ptr<PanelModel> panel, ClipID clip)
{
    co_await panel->copyClipLink(clip);
}

// Follows the selection's order, not the list's, and skips clips the results no longer hold. A
// selection of C, A, X over results A, B, C gives C, A. The summaries are copied out inside the
// read, while the list is at hand.
std::vector<ClipSummary> selectedSummaries(const PanelModel& panel)
{
    const std::vector<ClipID> order = panel.orderedSelection();
    return panel.results.read([&](const std::vector<ClipSummary>& results) {
        std::vector<ClipSummary> summaries;
        for (const ClipID& clip : order) {
            const auto found = std::ranges::find(results, clip, &ClipSummary::id);
            if (found != results.end())
                summaries.push_back(*found);
        }
        return summaries;
    });
}

// Covers the actions that need nothing beyond their name. The others give no value, and run()
// handles them in its own switch.
std::optional<ClipAction::Simple> simpleAction(ClipActionRef ref)
{
    using Simple = ClipAction::Simple;
    switch (ref) {
    case ClipActionRef::lock: return Simple::lock;
    case ClipActionRef::unlock: return Simple::unlock;
    case ClipActionRef::revertEdit: return Simple::revertEdit;
    case ClipActionRef::markSensitive: return Simple::markSensitive;
    case ClipActionRef::markNotSensitive: return Simple::markNotSensitive;
    case ClipActionRef::revealInFinder: return Simple::revealInFinder;
    case ClipActionRef::openSource: return Simple::openSource;
    case ClipActionRef::unpin: return Simple::unpin;
    case ClipActionRef::pin: return Simple::pin;
    default: return std::nullopt;
    }
}

} // namespace

// Builds the catalogue's input for either the whole selection or this one clip.
std::vector<std::vector<PanelActionItem>> PanelController::actionItems(const ClipSummary& clip) const
{
    const PanelModel& panel = *app->panel;
    ActionCatalog::Input input;
    input.locale = locale.get();
    input.handlers = ActionCatalog::Handlers::ofDesktop();
    // The selection counts only if it has several clips and this is one of them. With A and B
    // selected, A's menu acts on both, while C's menu offers C's own actions.
    const bool inSelection = panel.selection.read([&](const auto& selection) { return selection.size() > 1 && selection.contains(clip.id); });
    if (inSelection) {
        input.clips = selectedSummaries(panel);
        return ActionCatalog::selectionActions(input);
    }
    input.clips = {clip};
    // The destination is named only when the panel would paste and knows its target; otherwise the
    // input's field keeps its default.
    if (const PanelDestination destination = panel.destination();
        destination.destinationCase == PanelDestination::Case::paste && destination.target)
        input.destination = destination.target->displayName;
    input.currentBoard = panel.currentPinboard(panel.panelScope.get());
    // Looks only at details already loaded, so a clip whose details aren't in yet counts as having
    // no cleaned link.
    input.isCleanedLink = details.read([&](const auto& loaded) {
        const auto found = loaded.find(clip.id);
        return found != loaded.end() && PanelModel::hasCleanedLink(found->second);
    });
    return ActionCatalog::clipActions(input);
}

// Records the item as the most recent action, then dispatches on the type of what it runs.
void PanelController::run(const PanelActionItem& item)
{
    // Must come before the recording, so that a hint that runs nothing doesn't enter the recent
    // actions.
    if (std::holds_alternative<PanelActionItem::DisabledHint>(item.run))
        return;
    if (app->preferences) {
        std::vector<std::string> recent = app->preferences->recentActions.get();
        // Removing the identifier first keeps it from appearing twice: running c with a, b, c
        // stored gives c, a, b.
        std::erase(recent, item.id);
        recent.insert(recent.begin(), item.id);
        app->preferences->recentActions.set(std::move(recent));
    }
    // Opening, copying a link and splitting below act on the clip focused at this moment, not on
    // one handed over with the item; without a focus they do nothing.
    const std::optional<ClipID> focused = app->panel->focused.get();
    std::visit(
        [&]<typename Run>(const Run& run) {
            // The branches are chosen at compile time by the alternative's type. An alternative
            // without a branch still compiles and does nothing, so a new one needs its branch
            // here.
            if constexpr (std::is_same_v<Run, PanelCommand>) {
                perform(run);
            } else if constexpr (std::is_same_v<Run, ClipActionRef>) {
                // The simple actions are tried first; the switch after this sees only the rest.
                if (const auto simple = simpleAction(run)) {
                    runClipAction(ClipAction::simple(*simple));
                    return;
                }
                switch (run) {
                case ClipActionRef::pasteKeepOpen: perform(PanelCommand::Case::pasteKeepOpen); return;
                // A global shortcut that pastes the clip is recorded in its Info.
                case ClipActionRef::assignShortcut: perform(PanelCommand::Case::info); return;
                case ClipActionRef::call:
                    if (focused)
                        detach(openFocusedClip(app->panel, ClipOpenTarget::call, *focused));
                    return;
                case ClipActionRef::message:
                    if (focused)
                        detach(openFocusedClip(app->panel, ClipOpenTarget::message, *focused));
                    return;
                case ClipActionRef::openInMaps:
                    if (focused)
                        detach(openFocusedClip(app->panel, ClipOpenTarget::maps, *focused));
                    return;
                case ClipActionRef::copyLink:
                    if (focused)
                        detach(copyFocusedClipLink(app->panel, *focused));
                    return;
                default: return;
                }
            } else if constexpr (std::is_same_v<Run, PasteShape>) {
                runClipAction(ClipAction::paste(run));
            } else if constexpr (std::is_same_v<Run, TransformID>) {
                // Pastes with this single transform and names no shape.
                runClipAction(ClipAction::paste(std::nullopt, {run}));
            } else if constexpr (std::is_same_v<Run, PanelActionItem::Split>) {
                // Opens the split lift on the focused clip; the split itself isn't made here.
                if (focused)
                    app->panel->lift.set(PanelLift{PanelLift::Case::split, *focused});
            } else if constexpr (std::is_same_v<Run, TransformChainID>) {
                runClipAction(ClipAction{ClipAction::RunChain{run}});
            } else if constexpr (std::is_same_v<Run, PanelActionItem::OpenWith>) {
                // The catalogue offers applications only from the open-with list the controller
                // hands it, which stays empty until the desktop's application chooser is in.
                platform_.log.info("Open With is not available yet");
            }
        },
        item.run);
}

// An empty list leaves the drag state untouched, so no drag begins without clips.
void PanelController::beginClipDrag(std::vector<ClipID> clips)
{
    if (clips.empty())
        return;
    // The scope is read as the drag starts and handed over with the clips.
    dragState->begin(std::move(clips), app->panel->panelScope.get());
}

} // namespace tavlo
