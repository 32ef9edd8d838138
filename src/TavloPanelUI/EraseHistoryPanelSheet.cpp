/*
 * Shows the confirmation for erasing the history and runs the erase. View state holds the count,
 * the check box, the typed word and whether an erase is running, and each redraw derives the rows
 * and the confirm button from it. The count runs as a task of the sheet, while the erase is
 * spawned detached so that it does not end with the sheet; both write their results back into that
 * state.
 */
#include "TavloPanelUI/EraseHistoryPanelSheet.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Controls/CheckBox.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/ConfirmationSheetLayout.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/RoundedFieldBorder.h"
#include "TavloSupport/SearchText.h"

namespace tavlo {
namespace {

// The coroutine takes its arguments by value, so its frame owns them across the suspension.
Task<void> countErasable(std::shared_ptr<CaptureStatusModel> capture, ui::State<std::optional<std::int64_t>> count)
{
    std::optional<std::int64_t> counted = co_await capture->countForgettable(Duration::days(EraseHistoryPanelSheet::countedDays));
    // A count that was cancelled while it waited must not write into the sheet's state.
    if (co_await isCancelled())
        co_return;
    count.set(counted);
}

Task<void> erase(std::shared_ptr<CaptureStatusModel> capture, std::shared_ptr<OrganizationUIState> state, bool includeProtected,
                 ui::State<bool> isErasing)
{
    // The outcome is dropped on purpose: the sheet closes the same way after a success and a
    // failure.
    static_cast<void>(co_await capture->eraseHistory(includeProtected));
    isErasing.set(false);
    state->closeSheet();
}

} // namespace

bool EraseHistoryPanelSheet::isConfirmed(bool includeProtected, const std::string& typed, const std::string& word)
{
    // Without protected clips the typed text plays no part, so words left in the hidden field
    // cannot block an ordinary erase. With them, both sides are normalized the same way before
    // they are compared.
    return !includeProtected || SearchText::normalized(typed) == SearchText::normalized(word);
}

ui::View EraseHistoryPanelSheet::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ui::State<std::optional<std::int64_t>> count = context.state(std::optional<std::int64_t>());
    const ui::State<bool> includeProtected = context.state(false);
    const ui::State<std::string> typed = context.state(std::string());
    const ui::State<bool> isErasing = context.state(false);
    const std::string word = OrganizationStrings::eraseWord(locale);

    std::vector<ui::View> rows{ConfirmationSheetLayout::title(OrganizationStrings::eraseTitle(locale))};
    // The first dereference reads the state, the second the optional. A missing count only leaves
    // out the message; the erase stays available.
    if (*count)
        rows.push_back(ConfirmationSheetLayout::message(OrganizationStrings::eraseMessage(**count, locale)));
    rows.push_back(ui::CheckBox({.title = OrganizationStrings::eraseIncludeProtected(locale), .isOn = includeProtected.binding()})
                       .testTag("sheet.includeProtected"));
    if (*includeProtected) {
        rows.push_back(ui::Text(OrganizationStrings::eraseTypeWord(word, locale))
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(TavloColor::textSecondary()));
        rows.push_back(ui::TextField({.text = typed.binding(), .placeholder = word, .accessibilityLabel = word})
                           .modifier(RoundedFieldBorder{})
                           .testTag("sheet.typedWord"));
    }

    // Shared pointers, because the erase may still be running after this view is gone.
    std::shared_ptr<CaptureStatusModel> capture = controller->app->capture;
    std::shared_ptr<OrganizationUIState> state = controller->organization;
    MainExecutor* main = &controller->platform().main;
    // An empty capture model keeps the button disabled, so the confirm action below does not meet
    // a null one.
    const bool enabled = isConfirmed(*includeProtected, *typed, word) && !*isErasing && capture != nullptr;
    ui::View sheet = ConfirmationSheetLayout::sheet(
        std::move(rows), OrganizationStrings::actionCancel(locale), [state] { state->closeSheet(); },
        OrganizationStrings::eraseConfirm(locale), enabled,
        [capture, state, main, includeProtected, isErasing] {
            // The button's enabled state dates from the last redraw, so a second press before the
            // next one is stopped here. The flag is set before the spawn for the same reason.
            if (*isErasing)
                return;
            isErasing.set(true);
            spawnDetached(*main, erase(capture, state, *includeProtected, isErasing));
        });
    // With no capture model there is nothing to count, so no task is attached.
    if (!capture)
        return sheet.testTag("sheet.eraseHistory");
    return sheet.task(ui::ViewID("count"), [capture, count] { return countErasable(capture, count); }).testTag("sheet.eraseHistory");
}

} // namespace tavlo
