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

const ClipSummary* clipOf(const ClipAreaItem& item)
{
    const auto* clip = std::get_if<ClipAreaItem::Clip>(&item.item);
    return clip ? &clip->summary : nullptr;
}

bool isDay(const ClipAreaItem& item)
{
    return std::holds_alternative<ClipAreaItem::Day>(item.item);
}

Task<void> awaitTask(Task<ActionResult> task)
{
    co_await std::move(task);
}

Task<void> refreshFilterCounts(std::shared_ptr<PanelModel> panel)
{
    co_await panel->refreshFilterCounts();
}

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

void PanelController::detach(Task<void> task)
{
    spawnDetached(platform_.main, std::move(task));
}

namespace {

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
    const std::uint64_t ticket = ++commandsAwaitingResults_;
    const std::uint64_t query = app->panel->queryRevision();
    resultsAwaited_ =
        app->panel->isSearching.observe([weak = weak_from_this(), command, ticket, query, &main = platform_.main](const bool& searching) {
            if (searching)
                return;
            // After the step that published the results, which focuses among them last.
            main.execute([weak, command, ticket, query] {
                const std::shared_ptr<PanelController> self = weak.lock();
                if (!self || self->commandsAwaitingResults_ != ticket)
                    return;
                PanelModel& panel = *self->app->panel;
                if (panel.queryRevision() != query) {
                    self->forgetCommandAwaitingResults();
                    return;
                }
                if (!panel.showsAnswerToQuery())
                    return;
                self->forgetCommandAwaitingResults();
                panel.focusBestMatchOrFirst();
                self->perform(command);
            });
        });
}

void PanelController::forgetCommandAwaitingResults()
{
    ++commandsAwaitingResults_;
    resultsAwaited_ = Subscription();
}

void PanelController::perform(const PanelCommand& command)
{
    forgetCommandAwaitingResults();
    if (actsOnTheFocusedClip(command.commandCase) && !app->panel->showsAnswerToQuery()) {
        performWhenSearched(command);
        return;
    }
    if (command.commandCase == Case::selectAll) {
        selectAllInTwoSteps();
        return;
    }
    selectAllArmed = false;
    PanelModel& panel = *app->panel;
    const std::shared_ptr<PanelModel> panelRef = app->panel;
    switch (command.commandCase) {
    case Case::move:
        moveFocus(command.focusMove);
        break;
    case Case::moveVisual:
        moveFocus(logicalDirection(command.direction, command.layoutDirection));
        break;
    case Case::page: {
        const auto rows = std::max<std::int64_t>(static_cast<std::int64_t>(visibleClipIDs.get().size()), 1);
        moveFocus(FocusMove::by(command.flag ? rows : -rows));
        break;
    }
    case Case::extend:
        panel.extendSelection(command.focusMove);
        break;
    case Case::extendVisual:
        panel.extendSelection(logicalDirection(command.direction, command.layoutDirection));
        break;
    case Case::dayOrMove:
        if (allowsReorder())
            stepClip(command.flag ? 1 : -1);
        else
            jumpDay(command.flag);
        break;
    case Case::moveToEnd:
        if (allowsReorder())
            moveToEnd(command.flag);
        break;
    case Case::cycleScope:
        panel.cycleScope(command.flag);
        visibleClipIDs.set({});
        break;
    case Case::selectScope:
        panel.jumpToScope(command.number);
        visibleClipIDs.set({});
        break;
    case Case::pasteAt:
    case Case::pastePlainAt: {
        const std::vector<ClipID> numbered = numberedClips();
        if (command.number < 1 || command.number > static_cast<int>(numbered.size()))
            break;
        performWithMotion(command.commandCase == Case::pasteAt ? ClipAction::paste() : ClipAction::simple(ClipAction::Simple::pastePlain),
                          std::vector<ClipID>{numbered[static_cast<std::size_t>(command.number - 1)]});
        break;
    }
    case Case::cycleShape:
        cycleShape(command.flag);
        break;
    case Case::selectQuery:
        selectQueryRequest.setNotifying(selectQueryRequest.get() + 1);
        break;
    case Case::toggleFilterTray:
        if (panel.overlay.get() == PanelOverlay::of(PanelOverlay::Case::filterTray)) {
            panel.overlay.set(std::nullopt);
        } else {
            showOverlay(PanelOverlay::of(PanelOverlay::Case::filterTray));
            detach(refreshFilterCounts(panelRef));
        }
        break;
    case Case::removeLastChip:
        panel.removeLastChip();
        break;
    case Case::searchEverywhere:
        if (!queryChips().chips.empty() || panel.panelScope.get() != PanelScope::history())
            panel.searchEverywhere();
        break;
    case Case::saveSmartPinboard:
        saveSmartPinboard();
        break;
    case Case::showInHistory:
        showInHistory();
        break;
    case Case::paste:
    case Case::pastePlain:
        paste(command.commandCase == Case::pastePlain);
        break;
    case Case::pasteKeepOpen:
        pasteKeepOpen();
        break;
    case Case::pasteOriginalLink:
        pasteOriginalLink();
        break;
    case Case::copy:
        runClipAction(ClipAction::simple(ClipAction::Simple::copy));
        break;
    case Case::pasteCode:
        detach(awaitTask(panel.pasteOneTimeCode()));
        break;
    case Case::transforms:
    case Case::actions:
        showOverlay(PanelOverlay::actions(command.commandCase == Case::transforms));
        break;
    case Case::preview:
        lifts_->openPreviewLift();
        break;
    case Case::edit:
        lifts_->openEditLift();
        break;
    case Case::merge:
        lifts_->openMergeLift();
        break;
    case Case::note:
    case Case::info:
        lifts_->openInfoLift();
        break;
    case Case::rename:
        beginRename();
        break;
    case Case::open:
        runClipAction(ClipAction::simple(ClipAction::Simple::openSource));
        break;
    case Case::pin:
        togglePin();
        break;
    case Case::addToPinboard:
        showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
        break;
    case Case::tags:
        showOverlay(PanelOverlay::of(PanelOverlay::Case::tags));
        break;
    case Case::removeFromPinboard: {
        const std::optional<Pinboard> board = panel.currentPinboard(panel.panelScope.get());
        if (board && !board->rule)
            runClipAction(ClipAction{ClipAction::RemoveFromPinboard{board->id}});
        break;
    }
    case Case::newPinboard:
        handleOrganizationRequest(OrganizationRequest{OrganizationRequest::NewPinboard{panel.orderedSelection()}});
        break;
    case Case::saveAsSnippet: {
        const std::optional<ClipSummary> focused = panel.focusedSummary();
        if (!focused)
            break;
        if (organizationPresenter.get()) {
            const std::string body = focused->title ? *focused->title : focused->previewText;
            handleOrganizationRequest(OrganizationRequest{OrganizationRequest::NewSnippet{body}});
        } else {
            detach(editSnippetFromClip(shared_from_this(), focused->id));
        }
        break;
    }
    case Case::enqueue:
        runClipAction(ClipAction::simple(ClipAction::Simple::enqueue));
        break;
    case Case::delete_:
        deleteSelection();
        break;
    case Case::undo:
        detach(panel.undo());
        break;
    case Case::redo:
        detach(panel.redo());
        break;
    case Case::mark:
        if (const std::optional<ClipID> focused = panel.focused.get())
            panel.toggleSelection(*focused);
        break;
    case Case::selectAll:
        break;
    case Case::exportSelected:
        exportSelected();
        break;
    case Case::peel:
        peel();
        break;
    case Case::close:
        panel.close(PanelCloseReason::escape);
        break;
    case Case::newSnippet:
        handleOrganizationRequest(OrganizationRequest{OrganizationRequest::NewSnippet{}});
        break;
    case Case::togglePause:
        if (app->capture)
            detach(app->capture->togglePause());
        break;
    case Case::keepOpen:
        panel.keepOpen.set(!panel.keepOpen.get());
        break;
    case Case::switchLayout:
        switchLayout();
        break;
    case Case::togglePreviewPane:
        if (!isShelf())
            app->preferences->palettePreviewPane.set(!app->preferences->palettePreviewPane.get());
        break;
    case Case::larger:
    case Case::smaller:
        stepSize(command.commandCase == Case::larger);
        break;
    case Case::settings:
        if (const PanelShellActions actions = shellActions.get(); actions.openSettings)
            actions.openSettings();
        break;
    case Case::shortcutSheet:
        if (panel.overlay.get() == PanelOverlay::of(PanelOverlay::Case::shortcutSheet))
            closeOverlay();
        else
            showOverlay(PanelOverlay::of(PanelOverlay::Case::shortcutSheet));
        break;
    case Case::quit:
        showStatus(PanelStatus{PanelStatus::KeepsRunning{}});
        break;
    }
}

void PanelController::moveFocus(FocusMove move)
{
    PanelModel& panel = *app->panel;
    if (move.moveCase == FocusMove::Case::first && panel.newClipCount.get() > 0)
        panel.showNewClips();
    if (showsOnlySnippets())
        moveSnippetFocus(move);
    else
        panel.moveFocus(move);
    if (shapeRowVisible.get())
        restartShapeRowTimer();
}

FocusMove PanelController::logicalDirection(PanelCommand::VisualDirection direction, ui::LayoutDirection layout) const
{
    const bool forward = (direction == PanelCommand::VisualDirection::right) != (layout == ui::LayoutDirection::rightToLeft);
    if (app->preferences->shelfDensity.get() == ShelfDensity::gallery)
        return FocusMove::by(forward ? 2 : -2);
    return forward ? FocusMove::next() : FocusMove::previous();
}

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
    const std::optional<std::pair<std::int64_t, std::int64_t>> place =
        panel.results.read([&](const auto& results) -> std::optional<std::pair<std::int64_t, std::int64_t>> {
            const auto found = std::ranges::find(results, selection.front(), &ClipSummary::id);
            if (found == results.end())
                return std::nullopt;
            return std::pair<std::int64_t, std::int64_t>(found - results.begin(), static_cast<std::int64_t>(results.size()));
        });
    if (!place)
        return;
    const std::int64_t target = std::clamp<std::int64_t>(place->first + offset, 0, place->second - 1);
    detach(moveClip(selection.front(), target));
}

void PanelController::moveToEnd(bool top)
{
    if (isBrowsingSnippets()) {
        moveFocusedSnippet(std::nullopt, top);
        return;
    }
    PanelModel& panel = *app->panel;
    const std::vector<ClipID> selection = panel.orderedSelection();
    if (selection.empty())
        return;
    const auto count = static_cast<std::int64_t>(panel.results.read([](const auto& results) { return results.size(); }));
    detach(moveClip(selection.front(), top ? 0 : std::max<std::int64_t>(count - 1, 0)));
}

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
    const auto at = std::ranges::find_if(*items, isFocused);
    if (at == items->end())
        return;
    std::optional<ClipID> target;
    if (forward) {
        bool pastBoundary = false;
        for (auto item = std::next(at); item != items->end() && !target; ++item) {
            if (isDay(*item))
                pastBoundary = true;
            else if (const ClipSummary* clip = clipOf(*item); clip && pastBoundary)
                target = clip->id;
        }
    } else {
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

void PanelController::switchLayout()
{
    app->panel->switchLayout();
}

void PanelController::showOverlay(std::optional<PanelOverlay> overlay)
{
    overlayFilter.set(std::string());
    overlayHighlight.set(0);
    app->panel->overlay.set(overlay);
}

void PanelController::closeOverlay()
{
    app->panel->overlay.set(std::nullopt);
    overlayFilter.set(std::string());
    overlayHighlight.set(0);
    focusQuery();
}

void PanelController::handleOrganizationRequest(const OrganizationRequest& request)
{
    if (const OrganizationPresenter presenter = organizationPresenter.get()) {
        presenter(request);
        return;
    }
    std::visit(
        [&](const auto& asked) {
            using Asked = std::decay_t<decltype(asked)>;
            if constexpr (std::is_same_v<Asked, OrganizationRequest::NewPinboard>) {
                organization->pinboardEditor.set(OrganizationUIState::NewPinboard{asked.clips});
            } else if constexpr (std::is_same_v<Asked, OrganizationRequest::EditRules>) {
                if (!app->organization)
                    return;
                const std::optional<Pinboard> board = app->organization->pinboards.read([&](const auto& boards) {
                    const auto found = std::ranges::find(boards, asked.board, &Pinboard::id);
                    return found == boards.end() ? std::nullopt : std::optional<Pinboard>(*found);
                });
                if (board)
                    organization->sheet.set(OrganizationUIState::SmartRuleRequest{board->id, board->rule, false});
            } else if constexpr (std::is_same_v<Asked, OrganizationRequest::NewSnippet>) {
                if (!app->snippets)
                    return;
                organization->snippetEditor.set(app->snippets->makeSnippet(std::string(), asked.body.value_or("")));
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
