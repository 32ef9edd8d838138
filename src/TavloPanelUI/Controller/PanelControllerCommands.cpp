// The dispatcher: every command from a key, a button or a menu comes through `perform`. Most hand
// over to an operation of the panel model or of another part of the controller; moving the
// focus, the two-step select-all, switching the layout, opening and closing overlays and routing
// organization requests are decided here. Nothing here waits: work that does runs in a
// main-thread task the dispatcher starts and does not keep.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

namespace {

using Case = PanelCommand::Case;

// Points into the item itself, so the list must outlive the pointer. Items that hold no clip, such
// as a day, give null.
const ClipSummary* clipOf(const ClipAreaItem& item)
{
    const auto* clip = std::get_if<ClipAreaItem::Clip>(&item.item);
    return clip ? &clip->summary : nullptr;
}

bool isDay(const ClipAreaItem& item)
{
    return std::holds_alternative<ClipAreaItem::Day>(item.item);
}

// Drops the action's result, turning the task into the void kind that the other detached work here
// uses.
Task<void> awaitTask(Task<ActionResult> task)
{
    co_await std::move(task);
}

// Holds the panel model by value, so it lives until the counts are in even if the controller goes
// first.
Task<void> refreshFilterCounts(std::shared_ptr<PanelModel> panel)
{
    co_await panel->refreshFilterCounts();
}

// Keeps the controller alive across the wait, because the editor's state is set on it afterwards.
// Without a snippets model, or when no snippet comes back, the editor is left as it was.
Task<void> editSnippetFromClip(std::shared_ptr<PanelController> self, ClipID clip)
{
    const std::shared_ptr<SnippetsModel> snippets = self->app->snippets;
    if (!snippets)
        co_return;
    const std::optional<Snippet> snippet = co_await snippets->makeSnippetFromClip(clip);
    if (!snippet)
        co_return;
    self->organization->snippetEditor.set(*snippet);
    // Off and on again, so a view sees a new snippet even when the flag was already on.
    self->organization->isNewSnippet.set(false);
    self->organization->isNewSnippet.set(true);
}

} // namespace

// Runs the task on the main thread and keeps no handle to it, so it cannot be cancelled from here.
// The task must therefore own, or hold weakly, all that it uses.
void PanelController::detach(Task<void> task)
{
    spawnDetached(platform_.main, std::move(task));
}

namespace {

// Names the commands that perform puts off while the results do not yet answer the query. The
// numbered pastes are not among them and act on the clips numbered at that moment. A new command
// falls under the default and is not put off.
bool actsOnTheFocusedClip(PanelCommand::Case command)
{
    switch (command) {
    case Case::paste:
    case Case::pastePlain:
    case Case::pasteKeepOpen:
    case Case::pasteOriginalLink:
    case Case::copy:
        return true;
    default:
        return false;
    }
}

} // namespace

// A Return typed ahead of the results of what was typed acts on the first of those results, not on
// the rows they are about to replace: on a loaded machine a search can outlast a person's glance,
// and the row highlighted meanwhile is a clip the user never asked for. Typing on before the
// results came asks another query, which the Return was not pressed for: the command is dropped.
void PanelController::performWhenSearched(const PanelCommand& command)
{
    // Marks this wait. If the count was 4, perform has raised it to 5 and this makes it 6; the
    // next command raises it to 7, and a step still holding 6 no longer matches.
    const std::uint64_t ticket = ++commandsAwaitingResults_;
    const std::uint64_t query = app->panel->queryRevision();
    resultsAwaited_ =
        app->panel->isSearching.observe([weak = weak_from_this(), command, ticket, query, &main = platform_.main](const bool& searching) {
            // The start of a search is no answer yet; only a search that has ended leads on to the
            // step below.
            if (searching)
                return;
            // After the step that published the results, which focuses among them last.
            main.execute([weak, command, ticket, query] {
                // The controller may be gone, or another command may have come, between the end of
                // the search and this step, so both are checked here and not when the step is
                // posted.
                const std::shared_ptr<PanelController> self = weak.lock();
                if (!self || self->commandsAwaitingResults_ != ticket)
                    return;
                PanelModel& panel = *self->app->panel;
                // The query has changed since the key was pressed, so the wait ends without
                // carrying the command out.
                if (panel.queryRevision() != query) {
                    self->forgetCommandAwaitingResults();
                    return;
                }
                // The search ended but the results still do not answer the query. The wait is
                // kept, so the end of a later search can carry the command out.
                if (!panel.showsAnswerToQuery())
                    return;
                // Ends the wait before the command runs, so a further notice cannot carry it out
                // twice. The step has its own copy of the command, which outlives the
                // subscription's.
                self->forgetCommandAwaitingResults();
                // Moves the focus from the old row to an answer first, as the command then acts on
                // whatever has the focus. Since the results now answer the query, perform does not
                // put the command off again.
                panel.focusBestMatchOrFirst();
                self->perform(command);
            });
        });
}

// Both lines are needed. Letting go of the subscription does not recall a step already posted to
// the main thread; raising the count makes such a step find a ticket that no longer matches and
// return.
void PanelController::forgetCommandAwaitingResults()
{
    ++commandsAwaitingResults_;
    resultsAwaited_ = Subscription();
}

namespace {

// The families of commands, each carried out by one part of the dispatcher below. Every command
// is placed here, in a switch without a default, so a command added without a place fails to
// compile rather than doing nothing.
enum class CommandFamily { focus, selection, query, pasting, clipLifts, clipKeeping, panel };

// selectAll is listed for completeness only: perform handles it before it asks for the family. A
// new command needs a case here and another in its family's function, whose default would
// otherwise ignore it.
CommandFamily familyOf(PanelCommand::Case command)
{
    switch (command) {
    case Case::move:
    case Case::moveVisual:
    case Case::page:
        return CommandFamily::focus;
    case Case::extend:
    case Case::extendVisual:
    case Case::dayOrMove:
    case Case::moveToEnd:
    case Case::cycleScope:
    case Case::selectScope:
    case Case::mark:
    case Case::selectAll:
        return CommandFamily::selection;
    case Case::selectQuery:
    case Case::toggleFilterTray:
    case Case::removeLastChip:
    case Case::searchEverywhere:
    case Case::saveSmartPinboard:
    case Case::showInHistory:
        return CommandFamily::query;
    case Case::pasteAt:
    case Case::pastePlainAt:
    case Case::cycleShape:
    case Case::paste:
    case Case::pastePlain:
    case Case::pasteKeepOpen:
    case Case::pasteOriginalLink:
    case Case::copy:
    case Case::pasteCode:
        return CommandFamily::pasting;
    case Case::transforms:
    case Case::actions:
    case Case::preview:
    case Case::edit:
    case Case::merge:
    case Case::note:
    case Case::info:
    case Case::rename:
        return CommandFamily::clipLifts;
    case Case::open:
    case Case::pin:
    case Case::addToPinboard:
    case Case::tags:
    case Case::removeFromPinboard:
    case Case::newPinboard:
    case Case::saveAsSnippet:
    case Case::enqueue:
    case Case::delete_:
    case Case::undo:
    case Case::redo:
    case Case::exportSelected:
        return CommandFamily::clipKeeping;
    case Case::peel:
    case Case::close:
    case Case::newSnippet:
    case Case::togglePause:
    case Case::keepOpen:
    case Case::switchLayout:
    case Case::togglePreviewPane:
    case Case::larger:
    case Case::smaller:
    case Case::settings:
    case Case::shortcutSheet:
    case Case::quit:
        return CommandFamily::panel;
    }
    // Reached only by a value that is none of the enumerators; the switch above returns for each
    // of them.
    return CommandFamily::panel;
}

// The move of the focus a command asks for: a step, a step in a direction on the screen, or a page
// of the rows in view.
std::optional<FocusMove> focusMoveOf(const PanelController& controller, const PanelCommand& command)
{
    switch (command.commandCase) {
    case Case::move:
        return command.focusMove;
    case Case::moveVisual:
        return controller.logicalDirection(command.direction, command.layoutDirection);
    case Case::page: {
        // At least one row, so that a page still moves the focus while no visible clips are known.
        // With eight clips in view the move is 8 forward or 8 back, depending on the flag.
        const auto rows = std::max<std::int64_t>(static_cast<std::int64_t>(controller.visibleClipIDs.get().size()), 1);
        return FocusMove::by(command.flag ? rows : -rows);
    }
    default:
        return std::nullopt;
    }
}

// Extending and marking the selection, moving the selected clip or to another day, and stepping
// through the scopes.
void performSelectionCommand(PanelController& controller, const PanelCommand& command)
{
    PanelModel& panel = *controller.app->panel;
    switch (command.commandCase) {
    case Case::extend:
        panel.extendSelection(command.focusMove);
        break;
    case Case::extendVisual:
        panel.extendSelection(controller.logicalDirection(command.direction, command.layoutDirection));
        break;
    // One command with two meanings: where clips can be reordered it moves the selected clip one
    // place, elsewhere it jumps to another day. The flag means forward in both.
    case Case::dayOrMove:
        if (controller.allowsReorder())
            controller.stepClip(command.flag ? 1 : -1);
        else
            controller.jumpDay(command.flag);
        break;
    // Does nothing where the order is not the user's to change; unlike dayOrMove, it has no second
    // meaning there.
    case Case::moveToEnd:
        if (controller.allowsReorder())
            controller.moveToEnd(command.flag);
        break;
    case Case::cycleScope:
        panel.cycleScope(command.flag);
        // The visible clips belonged to the scope just left. Until the views report the new ones,
        // numberedClips falls back to the first results and a page moves by a single row.
        controller.visibleClipIDs.set({});
        break;
    case Case::selectScope:
        panel.jumpToScope(command.number);
        controller.visibleClipIDs.set({});
        break;
    case Case::mark:
        // Adds the focused clip to the selection or takes it out; without a focused clip there is
        // nothing to toggle.
        if (const std::optional<ClipID> focused = panel.focused.get())
            panel.toggleSelection(*focused);
        break;
    default:
        break;
    }
}

// The query field, its chips and the filter tray, and the searches the panel keeps.
void performQueryCommand(PanelController& controller, const PanelCommand& command)
{
    PanelModel& panel = *controller.app->panel;
    switch (command.commandCase) {
    case Case::selectQuery:
        // The request is a counter: raising it makes each press a new request, even when the last
        // one asked for the same thing.
        controller.selectQueryRequest.setNotifying(controller.selectQueryRequest.get() + 1);
        break;
    case Case::toggleFilterTray:
        if (panel.overlay.get() == PanelOverlay::of(PanelOverlay::Case::filterTray)) {
            panel.setOverlay(std::nullopt);
        } else {
            // The tray opens at once and the counts are refreshed behind it, so opening never
            // waits for them.
            controller.showOverlay(PanelOverlay::of(PanelOverlay::Case::filterTray));
            spawnDetached(controller.platform().main, refreshFilterCounts(controller.app->panel));
        }
        break;
    case Case::removeLastChip:
        panel.removeLastChip();
        break;
    case Case::searchEverywhere:
        // In the history with no chips there is nothing to widen, so the search is left as it is.
        if (!controller.queryChips().chips.empty() || panel.panelScope.get() != PanelScope::history())
            panel.searchEverywhere();
        break;
    case Case::saveSmartPinboard:
        controller.saveSmartPinboard();
        break;
    case Case::showInHistory:
        controller.showInHistory();
        break;
    default:
        break;
    }
}

// Pasting and copying the focused, numbered or selected clips, and the shape they paste in.
void performPastingCommand(PanelController& controller, const PanelCommand& command)
{
    switch (command.commandCase) {
    case Case::pasteAt:
    case Case::pastePlainAt: {
        const std::vector<ClipID> numbered = controller.numberedClips();
        // Numbers count from one, while the list may hold fewer than nine clips or none. With four
        // numbered clips, 5 is ignored and 3 takes the element at index 2.
        if (command.number < 1 || command.number > static_cast<int>(numbered.size()))
            break;
        // Names the clip outright, so the paste does not fall back to the selection, and goes
        // straight to the path that plays the feedback.
        controller.performWithMotion(command.commandCase == Case::pasteAt ? ClipAction::paste()
                                                                          : ClipAction::simple(ClipAction::Simple::pastePlain),
                                     std::vector<ClipID>{numbered[static_cast<std::size_t>(command.number - 1)]});
        break;
    }
    case Case::cycleShape:
        controller.cycleShape(command.flag);
        break;
    case Case::paste:
    case Case::pastePlain:
        controller.paste(command.commandCase == Case::pastePlain);
        break;
    case Case::pasteKeepOpen:
        controller.pasteKeepOpen();
        break;
    case Case::pasteOriginalLink:
        controller.pasteOriginalLink();
        break;
    case Case::copy:
        // Gives no clips, which leaves the choice of them to the panel model.
        controller.runClipAction(ClipAction::simple(ClipAction::Simple::copy));
        break;
    case Case::pasteCode:
        spawnDetached(controller.platform().main, awaitTask(controller.app->panel->pasteOneTimeCode()));
        break;
    default:
        break;
    }
}

// The overlays and Lifts that show, change or name the clips.
void performClipLiftCommand(PanelController& controller, const PanelCommand& command)
{
    switch (command.commandCase) {
    // Both commands open the same overlay; the argument tells it whether transforms were asked
    // for.
    case Case::transforms:
    case Case::actions:
        controller.showOverlay(PanelOverlay::actions(command.commandCase == Case::transforms));
        break;
    case Case::preview:
        controller.lifts().openPreviewLift();
        break;
    case Case::edit:
        controller.lifts().openEditLift();
        break;
    case Case::merge:
        controller.lifts().openMergeLift();
        break;
    // A note has no Lift of its own: both commands open the one that shows the clip's information.
    case Case::note:
    case Case::info:
        controller.lifts().openInfoLift();
        break;
    case Case::rename:
        controller.beginRename();
        break;
    default:
        break;
    }
}

// Takes one of two ways. With a presenter set, the text goes out as a request for a new snippet;
// without one, a task has the snippets model make the snippet from the clip and then opens the
// editor.
void saveFocusedAsSnippet(PanelController& controller)
{
    const std::optional<ClipSummary> focused = controller.app->panel->focusedSummary();
    if (!focused)
        return;
    if (controller.organizationPresenter.get()) {
        const std::string body = focused->title ? *focused->title : focused->previewText;
        controller.handleOrganizationRequest(OrganizationRequest{OrganizationRequest::NewSnippet{body}});
    } else {
        spawnDetached(controller.platform().main, editSnippetFromClip(controller.shared_from_this(), focused->id));
    }
}

// Opening, keeping, organizing, queueing, deleting and exporting the clips, and undoing it.
void performClipKeepingCommand(PanelController& controller, const PanelCommand& command)
{
    PanelModel& panel = *controller.app->panel;
    switch (command.commandCase) {
    case Case::open:
        controller.runClipAction(ClipAction::simple(ClipAction::Simple::openSource));
        break;
    case Case::pin:
        controller.togglePin();
        break;
    case Case::addToPinboard:
        controller.showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
        break;
    case Case::tags:
        controller.showOverlay(PanelOverlay::of(PanelOverlay::Case::tags));
        break;
    case Case::removeFromPinboard: {
        // Outside a pinboard there is no board to remove from, and a board with a rule is left
        // alone, so the action is sent only for a board filled by hand.
        const std::optional<Pinboard> board = panel.currentPinboard(panel.panelScope.get());
        if (board && !board->rule)
            controller.runClipAction(ClipAction{ClipAction::RemoveFromPinboard{board->id}});
        break;
    }
    case Case::newPinboard:
        // The current selection goes along with the request, so the new pinboard can start with
        // these clips.
        controller.handleOrganizationRequest(OrganizationRequest{OrganizationRequest::NewPinboard{panel.orderedSelection()}});
        break;
    case Case::saveAsSnippet:
        saveFocusedAsSnippet(controller);
        break;
    case Case::enqueue:
        controller.runClipAction(ClipAction::simple(ClipAction::Simple::enqueue));
        break;
    case Case::delete_:
        controller.deleteSelection();
        break;
    case Case::undo:
        // Runs as a task of its own, so the dispatcher returns before the undo has finished.
        spawnDetached(controller.platform().main, panel.undo());
        break;
    case Case::redo:
        spawnDetached(controller.platform().main, panel.redo());
        break;
    case Case::exportSelected:
        controller.exportSelected();
        break;
    default:
        break;
    }
}

// The panel itself: peeling and closing it, its layout, size and settings, the capture's pause,
// the shortcut sheet, and the commands that reach the application.
void performPanelCommand(PanelController& controller, const PanelCommand& command)
{
    PanelModel& panel = *controller.app->panel;
    Preferences& preferences = *controller.app->preferences;
    switch (command.commandCase) {
    case Case::peel:
        controller.peel();
        break;
    // Closes the panel outright, whatever is open in it, where peel hands the decision to the
    // controller.
    case Case::close:
        panel.close(PanelCloseReason::escape);
        break;
    case Case::newSnippet:
        controller.handleOrganizationRequest(OrganizationRequest{OrganizationRequest::NewSnippet{}});
        break;
    case Case::togglePause:
        // The application may have no capture model, in which case there is nothing to pause.
        if (controller.app->capture)
            spawnDetached(controller.platform().main, controller.app->capture->togglePause());
        break;
    case Case::keepOpen:
        panel.setKeepOpen(!panel.keepOpen.get());
        break;
    case Case::switchLayout:
        panel.switchLayout();
        break;
    case Case::togglePreviewPane:
        // The preview pane belongs to the palette layout, so the shelf leaves the preference
        // unchanged.
        if (!controller.isShelf())
            preferences.palettePreviewPane.set(!preferences.palettePreviewPane.get());
        break;
    case Case::larger:
    case Case::smaller:
        controller.stepSize(command.commandCase == Case::larger);
        break;
    case Case::settings:
        // The actions are copied out and stay alive for the length of the call, even if it leads
        // to their being replaced. With no settings action given, the command does nothing.
        if (const PanelShellActions actions = controller.shellActions.get(); actions.openSettings)
            actions.openSettings();
        break;
    case Case::shortcutSheet:
        // The same command opens and closes the sheet. Closing goes through closeOverlay, which
        // also returns the focus to the query.
        if (panel.overlay.get() == PanelOverlay::of(PanelOverlay::Case::shortcutSheet))
            controller.closeOverlay();
        else
            controller.showOverlay(PanelOverlay::of(PanelOverlay::Case::shortcutSheet));
        break;
    case Case::quit:
        // Quits nothing: it only shows the status that the application keeps running.
        controller.showStatus(PanelStatus{PanelStatus::KeepsRunning{}});
        break;
    default:
        break;
    }
}

} // namespace

void PanelController::perform(const PanelCommand& command)
{
    // Any new command replaces one still waiting for results, so a Return pressed earlier cannot
    // act after the user has moved on.
    forgetCommandAwaitingResults();
    // Comes before all other handling, so a command that is put off changes nothing yet. It passes
    // through here again once its results are in.
    if (actsOnTheFocusedClip(command.commandCase) && !app->panel->showsAnswerToQuery()) {
        performWhenSearched(command);
        return;
    }
    // Handled before the line that disarms it, as the second press has to find the flag the first
    // one set.
    if (command.commandCase == Case::selectAll) {
        selectAllInTwoSteps();
        return;
    }
    // Any other command between two presses of select-all makes the next press a first one again.
    selectAllArmed = false;
    switch (familyOf(command.commandCase)) {
    case CommandFamily::focus:
        if (const std::optional<FocusMove> move = focusMoveOf(*this, command))
            moveFocus(*move);
        break;
    case CommandFamily::selection:
        performSelectionCommand(*this, command);
        break;
    case CommandFamily::query:
        performQueryCommand(*this, command);
        break;
    case CommandFamily::pasting:
        performPastingCommand(*this, command);
        break;
    case CommandFamily::clipLifts:
        performClipLiftCommand(*this, command);
        break;
    case CommandFamily::clipKeeping:
        performClipKeepingCommand(*this, command);
        break;
    case CommandFamily::panel:
        performPanelCommand(*this, command);
        break;
    }
}

// Sends the move to the snippets when they are all that is shown, otherwise to the clips of the
// panel model.
void PanelController::moveFocus(FocusMove move)
{
    PanelModel& panel = *app->panel;
    // Clips that arrived meanwhile are shown before the move, so that going to the first one can
    // reach them.
    if (move.moveCase == FocusMove::Case::first && panel.newClipCount.get() > 0)
        panel.showNewClips();
    if (showsOnlySnippets())
        moveSnippetFocus(move);
    else
        panel.moveFocus(move);
    // Moving on while the shape row is visible restarts its time, so it does not vanish while the
    // user compares clips.
    if (shapeRowVisible.get())
        restartShapeRowTimer();
}

FocusMove PanelController::logicalDirection(PanelCommand::VisualDirection direction, ui::LayoutDirection layout) const
{
    // The two comparisons differ exactly when the move goes forward: right in a left-to-right
    // layout, and left in a right-to-left one. Right in a right-to-left layout makes both true and
    // so goes back.
    const bool forward = (direction == PanelCommand::VisualDirection::right) != (layout == ui::LayoutDirection::rightToLeft);
    // In the gallery density a step to the side covers two clips instead of one.
    if (app->preferences->shelfDensity.get() == ShelfDensity::gallery)
        return FocusMove::by(forward ? 2 : -2);
    return forward ? FocusMove::next() : FocusMove::previous();
}

// The first press selects the typed text and arms the second, which selects the clips. With
// nothing typed, or with the text already fully selected, the first press goes straight to the
// clips.
void PanelController::selectAllInTwoSteps()
{
    if (selectAllArmed || typedQuery.get().empty() || queryFullySelected.get()) {
        app->panel->selectAll();
        selectAllArmed = false;
        return;
    }
    selectQueryRequest.setNotifying(selectQueryRequest.get() + 1);
    selectAllArmed = true;
}

// Moves only the first clip of the ordered selection, by its place in the results. While snippets
// are browsed, the focused snippet moves instead.
void PanelController::stepClip(std::int64_t offset)
{
    if (isBrowsingSnippets()) {
        moveFocusedSnippet(offset, false);
        return;
    }
    PanelModel& panel = *app->panel;
    const std::vector<ClipID> selection = panel.orderedSelection();
    if (selection.empty())
        return;
    // Place and size are taken in one read, so that both describe the same results. A clip that is
    // no longer listed has no place, and nothing moves.
    const std::optional<std::pair<std::int64_t, std::int64_t>> place =
        panel.results.read([&](const auto& results) -> std::optional<std::pair<std::int64_t, std::int64_t>> {
            const auto found = std::ranges::find(results, selection.front(), &ClipSummary::id);
            if (found == results.end())
                return std::nullopt;
            return std::pair<std::int64_t, std::int64_t>(found - results.begin(), static_cast<std::int64_t>(results.size()));
        });
    if (!place)
        return;
    // Kept within the list: in five results, a step down from index 4 stays at 4 and a step up
    // from 0 stays at 0. The upper bound is never negative, as the clip was found among them.
    const std::int64_t target = std::clamp<std::int64_t>(place->first + offset, 0, place->second - 1);
    detach(moveClip(selection.front(), target));
}

void PanelController::moveToEnd(bool top)
{
    if (isBrowsingSnippets()) {
        // Passes no offset, which leaves the flag alone to tell the top from the bottom.
        moveFocusedSnippet(std::nullopt, top);
        return;
    }
    PanelModel& panel = *app->panel;
    const std::vector<ClipID> selection = panel.orderedSelection();
    if (selection.empty())
        return;
    const auto count = static_cast<std::int64_t>(panel.results.read([](const auto& results) { return results.size(); }));
    // The last index is one less than the count. With no results that would be -1, so the target
    // is held at 0.
    detach(moveClip(selection.front(), top ? 0 : std::max<std::int64_t>(count - 1, 0)));
}

// Walks the same items the views show, since the days stand between the clips only there. The
// shared pointer keeps the list alive while the walk looks at summaries inside it.
void PanelController::jumpDay(bool forward)
{
    const std::shared_ptr<const ClipAreaItemList> items = clipAreaItems(platform_.time->now().milliseconds, locale());
    const std::optional<ClipID> focused = app->panel->focused.get();
    if (!focused)
        return;
    const auto isFocused = [&](const ClipAreaItem& item) {
        const ClipSummary* clip = clipOf(item);
        return clip && clip->id == *focused;
    };
    // A focused clip that is not among the items gives no starting point, and the focus stays
    // where it is.
    const auto at = std::ranges::find_if(*items, isFocused);
    if (at == items->end())
        return;
    std::optional<ClipID> target;
    if (forward) {
        // Forward, the target is the first clip after the next day item. On the last day no such
        // item follows, so there is no target.
        bool pastBoundary = false;
        for (auto item = std::next(at); item != items->end() && !target; ++item) {
            if (isDay(*item))
                pastBoundary = true;
            else if (const ClipSummary* clip = clipOf(*item); clip && pastBoundary)
                target = clip->id;
        }
    } else {
        // Backward, each clip passed replaces the target until a second day item ends the walk.
        // The first day item is that of the focused clip's own day, so the last clip kept is the
        // first of the day before. If there is no earlier day, the walk ends at the first clip of
        // the current one.
        int boundaries = 0;
        for (auto item = std::make_reverse_iterator(at); item != std::make_reverse_iterator(items->begin()) && boundaries < 2; ++item) {
            if (isDay(*item))
                ++boundaries;
            else if (const ClipSummary* clip = clipOf(*item); clip && boundaries < 2)
                target = clip->id;
        }
    }
    if (target)
        app->panel->focusClip(*target);
}

// The filter and the highlight are reset before the overlay is set, so it opens with an empty
// filter and its first entry highlighted, whatever the last overlay left behind.
void PanelController::showOverlay(std::optional<PanelOverlay> overlay)
{
    overlayFilter.set(std::string());
    overlayHighlight.set(0);
    app->panel->setOverlay(overlay);
}

// Works in the opposite order to showOverlay: the overlay goes first, so the filter is emptied
// only when none is set any more. The query gets the focus last.
void PanelController::closeOverlay()
{
    app->panel->setOverlay(std::nullopt);
    overlayFilter.set(std::string());
    overlayHighlight.set(0);
    focusQuery();
}

void PanelController::handleOrganizationRequest(const OrganizationRequest& request)
{
    // A presenter, when set, takes over every kind of request, and none of the state below is
    // touched.
    if (const OrganizationPresenter presenter = organizationPresenter.get()) {
        presenter(request);
        return;
    }
    std::visit(
        [&](const auto& asked) {
            using Asked = std::decay_t<decltype(asked)>;
            // Chosen at compile time by the type of the request, so each branch can use the
            // members of its own kind. A new kind of request would land in the last branch and
            // open an empty rule sheet.
            if constexpr (std::is_same_v<Asked, OrganizationRequest::NewPinboard>) {
                organization->pinboardEditor.set(OrganizationUIState::NewPinboard{asked.clips});
            } else if constexpr (std::is_same_v<Asked, OrganizationRequest::EditRules>) {
                if (!app->organization)
                    return;
                // The pinboard is copied out of the read, so it can be used after the read has
                // ended. One that no longer exists opens no sheet.
                const std::optional<Pinboard> board = app->organization->pinboards.read([&](const auto& boards) {
                    const auto found = std::ranges::find(boards, asked.board, &Pinboard::id);
                    return found == boards.end() ? std::nullopt : std::optional<Pinboard>(*found);
                });
                if (board)
                    organization->sheet.set(OrganizationUIState::SmartRuleRequest{board->id, board->rule, false});
            } else if constexpr (std::is_same_v<Asked, OrganizationRequest::NewSnippet>) {
                if (!app->snippets)
                    return;
                // A request without a body, such as that of the newSnippet command, starts with an
                // empty text.
                organization->snippetEditor.set(app->snippets->makeSnippet(std::string(), asked.body.value_or("")));
                // Set after the snippet itself, so whatever reacts to the flag finds the new
                // snippet already in the editor.
                organization->isNewSnippet.set(true);
            } else if constexpr (std::is_same_v<Asked, OrganizationRequest::FillIn>) {
                lifts_->open(PanelLift{PanelLift::Case::fillIn, asked.snippet});
            } else {
                organization->sheet.set(OrganizationUIState::SmartRuleRequest{});
            }
        },
        request.request);
}

} // namespace tavlo
