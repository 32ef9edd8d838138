// The actions a clip cell offers (its context menu and the actions overlay list the catalogue's
// sections), the Actions overlay's rows and running a chosen item.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ClipOpenTarget.h"
#include "TavloAppCore/PanelLift.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/Overlays/ActionCatalog.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace tavlo {
namespace {

// The selected clips among the results, in result order; the focused clip when none is selected.
std::vector<ClipSummary> selectedSummaries(const PanelModel& panel)
{
    // The ordered ids are needed only for membership here, so they go into a set and the order
    // they came in is dropped.
    const std::vector<ClipID> order = panel.orderedSelection();
    const std::unordered_set<ClipID> selection(order.begin(), order.end());
    // Walking the results, not the selection, gives result order and skips selected ids that have
    // no result. With results A, B, C and a selection of C, A, X, this returns A, C. It can
    // therefore be empty even when something is selected. The summaries are copied out, so callers
    // can keep them after the read ends.
    return panel.results.read([&](const std::vector<ClipSummary>& results) {
        std::vector<ClipSummary> summaries;
        for (const ClipSummary& result : results)
            if (selection.contains(result.id))
                summaries.push_back(result);
        return summaries;
    });
}

// Maps the refs that need no further data to their simple action. The nullopt from the default
// case is what sends run() on to its own switch, so a ref handled in neither place does nothing
// when chosen.
std::optional<ClipAction::Simple> simpleAction(ClipActionRef ref)
{
    using Simple = ClipAction::Simple;
    switch (ref) {
    case ClipActionRef::lock:
        return Simple::lock;
    case ClipActionRef::unlock:
        return Simple::unlock;
    case ClipActionRef::revertEdit:
        return Simple::revertEdit;
    case ClipActionRef::markSensitive:
        return Simple::markSensitive;
    case ClipActionRef::markNotSensitive:
        return Simple::markNotSensitive;
    case ClipActionRef::revealInFileManager:
        return Simple::revealInFileManager;
    case ClipActionRef::openSource:
        return Simple::openSource;
    case ClipActionRef::unpin:
        return Simple::unpin;
    case ClipActionRef::pin:
        return Simple::pin;
    default:
        return std::nullopt;
    }
}

// The catalogue input for the clips, with what the panel knows about where they would go.
ActionCatalog::Input catalogInput(const PanelController& controller, std::vector<ClipSummary> clips, const Locale& locale)
{
    const PanelModel& panel = *controller.app->panel;
    ActionCatalog::Input input;
    input.locale = locale;
    input.handlers = ActionCatalog::Handlers::ofDesktop();
    input.keycaps = PanelKeycaps::of(*controller.app);
    // The name is filled in only when the panel would paste into a known target. In every other
    // case input.destination keeps its default.
    if (const PanelDestination destination = panel.destination();
        destination.destinationCase == PanelDestination::Case::paste && destination.target)
        input.destination = destination.target->displayName;
    input.currentBoard = panel.currentPinboard(panel.panelScope.get());
    // Open-with apps are looked up for exactly one clip; with none or several the field stays as
    // it was.
    if (clips.size() == 1)
        input.openWithApps = controller.openWithApps(clips.front());
    if (clips.size() == 1) {
        // The detail may be absent, and the link then counts as not cleaned.
        const std::shared_ptr<const ClipDetail> detail = controller.details.find(clips.front().id);
        input.isCleanedLink = detail && PanelModel::hasCleanedLink(*detail);
    }
    // This move has to stay last, because the size checks and front() above still read clips.
    input.clips = std::move(clips);
    return input;
}

} // namespace

// A clip that belongs to a selection of two or more gets the actions for the whole selection. With
// A and B selected, the menu on B acts on both, while the menu on C covers C alone and leaves the
// selection out of it.
std::vector<std::vector<PanelActionItem>> PanelController::actionItems(const ClipSummary& clip, const Locale& locale) const
{
    const bool inSelection =
        app->panel->selection.read([&](const auto& selection) { return selection.size() > 1 && selection.contains(clip.id); });
    if (inSelection)
        return selectionActionSections(locale);
    return ActionCatalog::clipActions(catalogInput(*this, {clip}, locale));
}

std::vector<std::vector<PanelActionItem>> PanelController::selectionActionSections(const Locale& locale) const
{
    ActionCatalog::Input input = catalogInput(*this, selectedSummaries(*app->panel), locale);
    // The snippet flag is set only when no clip was found, so clips take precedence over a focused
    // snippet.
    input.isSnippet = input.clips.empty() && focusedSnippet().has_value();
    return ActionCatalog::clipActions(input);
}

bool PanelController::canRunChains() const
{
    const std::vector<ClipSummary> selected = selectedSummaries(*app->panel);
    // One sensitive or concealed clip rules out chains for the whole selection. The empty check is
    // needed because none_of is true for an empty range.
    return !selected.empty() && std::ranges::none_of(selected, [](const ClipSummary& clip) {
        return clip.sensitivity == Sensitivity::sensitive || clip.sensitivity == Sensitivity::concealed;
    });
}

// Builds the overlay's rows as one flat list, then narrows it by the typed filter and the recent
// ids. Chains are left out entirely when canRunChains() refuses or there are no profiles.
std::vector<PanelActionItem> PanelController::actionOverlayItems(const Locale& locale) const
{
    const std::optional<PanelOverlay> overlay = app->panel->overlay.get();
    std::vector<PanelActionItem> chains;
    if (app->profiles && canRunChains())
        chains = ActionCatalog::chainItems(app->profiles->chains.get());
    std::vector<PanelActionItem> items;
    // The transforms-only overlay lists chains first, then the single transforms. Otherwise the
    // sections are flattened without their disabled hints, and chains come last.
    if (overlay && overlay->overlayCase == PanelOverlay::Case::actions && overlay->transformsOnly) {
        items = std::move(chains);
        if (app->profiles)
            std::ranges::move(ActionCatalog::transformItems(app->profiles->catalog.get()), std::back_inserter(items));
    } else {
        for (std::vector<PanelActionItem>& section : selectionActionSections(locale))
            for (PanelActionItem& item : section)
                if (!std::holds_alternative<PanelActionItem::DisabledHint>(item.run))
                    items.push_back(std::move(item));
        std::ranges::move(chains, std::back_inserter(items));
    }
    const std::vector<std::string> recent = app->preferences ? app->preferences->recentActions.get() : std::vector<std::string>{};
    return ActionCatalog::filtered(items, overlayFilter.get(), recent);
}

// Runs a chosen item in a fixed order: close the actions overlay, record the id, then dispatch on
// the type held in item.run. Closing first means an overlay that the action itself opens is not
// shut again by this step.
void PanelController::run(const PanelActionItem& item)
{
    if (const std::optional<PanelOverlay> overlay = app->panel->overlay.get();
        overlay && overlay->overlayCase == PanelOverlay::Case::actions)
        closeOverlay();
    // A disabled hint still closes the overlay, but it is neither recorded nor dispatched.
    if (std::holds_alternative<PanelActionItem::DisabledHint>(item.run))
        return;
    // Every run counts: the overlay orders items by how often their ids occur here.
    if (app->preferences) {
        std::vector<std::string> recent = app->preferences->recentActions.get();
        // The newest id goes in front and repeats are kept, since the count depends on them:
        // running a, b, a leaves a, b, a. The id is stored before dispatch, so it counts whatever
        // the action then does.
        recent.insert(recent.begin(), item.id);
        app->preferences->recentActions.set(std::move(recent));
    }
    std::visit(
        [&]<typename Run>(const Run& run) {
            // The branch is chosen at compile time by exact type, so an alternative without a
            // branch compiles and does nothing.
            if constexpr (std::is_same_v<Run, PanelCommand>) {
                perform(run);
            } else if constexpr (std::is_same_v<Run, ClipActionRef>) {
                // Simple actions are tried first; the switch below sees only the refs that
                // simpleAction() turned down. The returns here leave the lambda, not run()
                // directly.
                if (const auto simple = simpleAction(run)) {
                    runClipAction(ClipAction::simple(*simple));
                    return;
                }
                switch (run) {
                case ClipActionRef::pasteKeepOpen:
                    perform(PanelCommand::Case::pasteKeepOpen);
                    return;
                // A global shortcut that pastes the clip is recorded in its Info.
                case ClipActionRef::assignShortcut:
                    perform(PanelCommand::Case::info);
                    return;
                case ClipActionRef::call:
                    openFocused(ClipOpenTarget::call);
                    return;
                case ClipActionRef::message:
                    openFocused(ClipOpenTarget::message);
                    return;
                case ClipActionRef::openInMaps:
                    openFocused(ClipOpenTarget::maps);
                    return;
                case ClipActionRef::copyLink:
                    copyFocusedLink();
                    return;
                default:
                    return;
                }
            } else if constexpr (std::is_same_v<Run, PasteShape>) {
                runClipAction(ClipAction::paste(run));
            } else if constexpr (std::is_same_v<Run, TransformID>) {
                // Transforms, splits and chains each open a lift instead of going through
                // runClipAction(), so lifts_ must be set by the time such an item is run.
                lifts_->openTransformLift({run});
            } else if constexpr (std::is_same_v<Run, PanelActionItem::Split>) {
                lifts_->openSplitLift();
            } else if constexpr (std::is_same_v<Run, TransformChainID>) {
                lifts_->openChainLift(run);
            } else if constexpr (std::is_same_v<Run, PanelActionItem::OpenWith>) {
                openWith(run.app);
            }
        },
        item.run);
}

} // namespace tavlo
