/*
 * Asks for confirmation before deleting a pinboard and carries the deletion out. The body picks
 * the wording by the kind of board, and for a board without a rule attaches a task that counts its
 * clips to complete the message. Confirming spawns `deleteBoard`, which closes the sheet on
 * success. The `isDeleting` and `clipCount` states link the body with these two coroutines.
 */
#include "TavloPanelUI/Organization/DeletePinboardSheet.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/ConfirmationSheetLayout.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Organization/PinboardMark.h"

namespace tavlo {
namespace {

Task<void> countClips(std::shared_ptr<OrganizationModel> organization, PinboardID board, ui::State<std::optional<std::int64_t>> clipCount)
{
    // A count already there is kept, so running the task again asks for nothing.
    if (clipCount.get())
        co_return;
    std::optional<std::int64_t> counted = co_await organization->countClips(board);
    // The task may have been cancelled during the count; its result is then not written.
    if (co_await isCancelled())
        co_return;
    clipCount.set(counted);
}

Task<void> deleteBoard(std::shared_ptr<AppModel> app, std::shared_ptr<OrganizationUIState> state, PinboardID board,
                       ui::State<bool> isDeleting)
{
    // A panel showing this board goes back to the history first, so it is not left on a scope
    // whose board has been deleted.
    if (app->panel->panelScope.get() == PanelScope::pinboard(board))
        app->panel->setPanelScope(PanelScope::history());
    const ActionResult result = co_await app->organization->deletePinboard(board);
    // On failure the sheet stays open and its button is enabled again, so the deletion can be
    // retried.
    if (result.failure() != nullptr) {
        isDeleting.set(false);
        co_return;
    }
    // The shortcut that opens the board is unbound only once the board is gone. The result is
    // ignored, so a failure here does not keep the sheet open.
    const HotkeyAction opening = HotkeyAction::openPinboard(board);
    if (app->profiles && app->profiles->hotkeyBindings.get().contains(opening))
        static_cast<void>(co_await app->profiles->bindHotkey(std::nullopt, opening));
    state->closeSheet();
    isDeleting.set(false);
}

} // namespace

ui::View DeletePinboardSheet::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ui::State<bool> isDeleting = context.state(false);
    const ui::State<std::optional<std::int64_t>> clipCount = context.state(std::optional<std::int64_t>());
    const bool isSmart = board.rule.has_value();

    // The message without a number stands in until the count arrives, and stays if the count
    // yields none.
    std::string message = isSmart ? OrganizationStrings::deleteSmartMessage(locale)
        : *clipCount              ? OrganizationStrings::deleteMessageCount(**clipCount, locale)
                                  : OrganizationStrings::deleteMessage(locale);
    PinboardMark mark = PinboardMark::of(board, 8);
    ui::View header = ui::HStack({.spacing = 8},
                                 {ui::View(mark), ConfirmationSheetLayout::title(OrganizationStrings::deleteTitle(board.name, locale), 2)});

    std::shared_ptr<AppModel> app = controller->app;
    std::shared_ptr<OrganizationUIState> state = controller->organization;
    // Kept as a plain pointer, so the executor must outlive the sheet's closures.
    MainExecutor* main = &controller->platform().main;
    const PinboardID id = board.id;
    ui::View sheet = ConfirmationSheetLayout::sheet(
        {header, ConfirmationSheetLayout::message(std::move(message))}, OrganizationStrings::actionCancel(locale),
        [state] { state->closeSheet(); },
        isSmart ? OrganizationStrings::deleteConfirmSmart(locale) : OrganizationStrings::deleteConfirm(locale), !*isDeleting,
        [app, state, main, id, isDeleting] {
            // A second press before the button shows as disabled starts nothing.
            if (*isDeleting)
                return;
            // Set before the coroutine is spawned, so the check above already catches the next
            // press.
            isDeleting.set(true);
            spawnDetached(*main, deleteBoard(app, state, id, isDeleting));
        });
    // A smart board's message uses no count, and without an organization model there is nothing to
    // ask, so no task is attached.
    if (isSmart || !app->organization)
        return sheet.testTag("sheet.deletePinboard");
    std::shared_ptr<OrganizationModel> organization = app->organization;
    return sheet.task(ui::ViewID("clipCount"), [organization, id, clipCount] { return countClips(organization, id, clipCount); })
        .testTag("sheet.deletePinboard");
}

} // namespace tavlo
