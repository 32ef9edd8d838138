// The per-clip snapshot every clip cell is drawn from. Nothing is kept between calls: each call
// reads the controller and the models as they stand, so a cell drawn twice in a row with nothing
// changed gets two equal states. The controller relays the snapshot's inputs to the cells as one
// signal, subscribed to once, rather than each cell subscribing to each input; those that only
// number the cells (scrolling, pages) as a second one, heard only while the cells are numbered.
#include "TavloPanelUI/Clips/ClipCellState.h"
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/UI/Context.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Clips/MaskedClip.h"
#include "TavloPanelUI/Keys/PanelKeyMap.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

TavloSelectionState selectionOf(const PanelModel& panel, bool isFocused, bool isSelected)
{
    if (isFocused)
        return panel.keepOpen.get() && !panel.isKey.get() ? TavloSelectionState::inactive : TavloSelectionState::selected;
    return isSelected ? TavloSelectionState::multiSelected : TavloSelectionState::none;
}

std::optional<std::int64_t> placeIn(const std::vector<ClipID>& clips, const ClipID& clip)
{
    const auto found = std::ranges::find(clips, clip);
    if (found == clips.end())
        return std::nullopt;
    return found - clips.begin() + 1;
}

// The manual pinboards among the detail's, in the organization's order.
std::vector<Pinboard> manualBoards(const OrganizationModel* organization, const std::optional<ClipDetail>& detail)
{
    if (!organization || !detail || detail->pinboards.empty())
        return {};
    return organization->pinboards.read([&](const std::vector<Pinboard>& pinboards) {
        std::vector<Pinboard> boards;
        for (const Pinboard& board : pinboards) {
            if (!board.rule && std::ranges::find(detail->pinboards, board.id) != detail->pinboards.end())
                boards.push_back(board);
        }
        return boards;
    });
}

} // namespace

bool PanelController::isScreenReaderRunning() const
{
    return app->hotkeys && app->hotkeys->isScreenReaderRunning;
}

bool PanelController::numbersCells() const
{
    return hintsVisible.get() || isScreenReaderRunning();
}

void PanelController::relayCellStateInputs()
{
    const auto relayTo = [&](const std::shared_ptr<Observable<bool>>& to, auto& model) {
        cellStateRelays_.push_back(model.observe([signal = std::weak_ptr<Observable<bool>>(to)](auto&&...) {
            if (const std::shared_ptr<Observable<bool>> inputs = signal.lock())
                inputs->setNotifying(true);
        }));
    };
    const auto relay = [&](auto& model) { relayTo(cellStateInputs_, model); };
    PanelModel& panel = *app->panel;
    relay(panel.focused);
    relay(panel.keepOpen);
    relay(panel.isKey);
    relay(panel.selection);
    relay(panel.selectionOrder);
    relay(panel.bestMatch);
    relay(panel.pasteTarget);
    relay(panel.isSecureInputActive);
    relay(panel.queryText);
    relay(panel.tokens);
    relay(panel.activeShape);
    relay(hintsVisible);
    relay(revealedTexts);
    relay(pressRevealID);
    relay(revealsSensitive);
    relay(shapePreviews);
    relay(renaming);
    relay(dockedEdge);
    relay(arrivals);
    relayTo(cellNumberInputs_, panel.results);
    relayTo(cellNumberInputs_, visibleClipIDs);
    relay(revealBlocked_);
    if (app->organization)
        relay(app->organization->pinboards);
    if (app->queue)
        relay(app->queue->state);
    if (app->preferences)
        relay(app->preferences->quickPasteModifier);
    if (app->copyOnly)
        relay(app->copyOnly->chosen);
}

void PanelController::observeCellStateInputs(ui::Context& context, const ClipID& clip)
{
    context.observe(*cellStateInputs_);
    // Showing the badges signals the cells, which then observe what numbers them.
    if (numbersCells())
        context.observe(*cellNumberInputs_);
    context.observe(details.entry(clip));
}

ClipCellState PanelController::cellState(const ClipSummary& clip) const
{
    const PanelModel& panel = *app->panel;
    const ClipID& id = clip.id;
    ClipCellState state;
    state.isFocused = panel.focused.get() == id;
    const auto [isSelected, selectedCount] = panel.selection.read([&](const auto& selection) {
        return std::pair{selection.contains(id), selection.size()};
    });
    state.selection = selectionOf(panel, state.isFocused, isSelected);
    if (selectedCount >= 2)
        state.order = panel.selectionOrder.read([&](const std::vector<ClipID>& order) { return placeIn(order, id); });
    state.hintsVisible = hintsVisible.get();
    if (numbersCells())
        state.position = placeIn(numberedClips(), id);
    if (state.hintsVisible && app->preferences)
        state.hintSymbol = std::string(symbol(app->preferences->quickPasteModifier.get()));
    if (needsReveal(clip) && isRevealed(id))
        state.reveals = revealedTexts.read([&](const auto& texts) { return texts.contains(id); });
    state.shapeText = shapeText(id);
    state.detail = details.get(id);
    state.boards = manualBoards(app->organization.get(), state.detail);
    state.queuePosition = queuePosition(id);
    state.isRenaming = renaming.get() == id;
    state.query = typedQuery.get();
    state.isBest = panel.bestMatch.read([&](const std::optional<BestMatch>& best) { return best && best->clip() && *best->clip() == id; });
    if (const PanelDestination destination = panel.destination();
        destination.destinationCase == PanelDestination::Case::paste && destination.target)
        state.destinationName = destination.target->displayName;
    state.hoverLift = dockedEdge.get() == DockedEdge::top ? 2.0 : -2.0;
    state.arrived = arrivals.read([&](const auto& arrived) { return arrived.contains(id); });
    return state;
}

} // namespace tavlo
