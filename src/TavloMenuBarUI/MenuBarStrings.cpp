// The menu-bar item's keys, English defaults and translator comments, in one table.
#include "TavloMenuBarUI/MenuBarStrings.h"

#include "Platform/Text/CatalogueText.h"
#include "Platform/Text/LocalizationValue.h"
#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

#include <variant>
#include <vector>

namespace tavlo {

namespace {

using LV = LocalizationValue;

// clang-format off
#define TAVLO_MENUBAR_TEXTS(TEXT) \
    TEXT(statusCapturing, "menubarui.status.capturing", "Tavlo: saving clips", "Spoken label and tooltip of the tray icon while clips are saved.") \
    TEXT(statusPaused, "menubarui.status.paused", "Tavlo: capture paused", "Spoken label and tooltip of the tray icon while saving is paused.") \
    TEXT(statusProblem, "menubarui.status.problem", "Tavlo: needs attention", "Spoken label of the tray icon when a permission is missing or capture is blocked.") \
    TEXT(statusIgnoringNextCopy, "menubarui.status.ignoringNextCopy", "Tavlo: the next copy won't be saved", "Spoken label of the tray icon after Ignore Next Copy Only was chosen.") \
    TEXT(statusCopyOnly, "menubarui.status.copyOnly", "Tavlo: copy-only mode", "Spoken label of the tray icon in copy-only mode.") \
    TEXT(statusLocked, "menubarui.status.locked", "Tavlo: locked", "Spoken label of the tray icon while the application is locked.") \
    TEXT(statusQueue, "menubarui.status.queue", "%lld clips in the queue", "Added to the tray icon's spoken label while a paste queue exists. The argument is the number of clips.") \
    TEXT(statusUpdate, "menubarui.status.update", "update available", "Suffix of the tray icon's spoken label when an update is available or ready.") \
    TEXT(menuCode, "menubarui.menu.code", "Code %@ · %@ · Paste", "Top menu item while a one-time code is alive. Arguments: the code (split in the middle when it has six or eight digits) and the name of the application it came from.") \
    TEXT(menuCodeNoApp, "menubarui.menu.codeNoApp", "Code %@ · Paste", "Top menu item for a one-time code whose source application is not known. The argument is the code.") \
    TEXT(menuCodeLeft, "menubarui.menu.codeLeft", "%@ left", "Second line of the one-time code item: the minutes and seconds left, e.g. 4:41.") \
    TEXT(menuAsPlainText, "menubarui.menu.asPlainText", "%@ as Plain Text", "Shown in place of a clip item while Alt is held. The argument is the clip's title.") \
    TEXT(menuNoClips, "menubarui.menu.noClips", "Nothing copied yet", "Disabled item in place of the recent clips when the history is empty.") \
    TEXT(menuUnlock, "menubarui.menu.unlock", "Unlock Tavlo…", "Item in place of the clips while the application is locked.") \
    TEXT(menuUnlockReason, "menubarui.menu.unlockReason", "show your clips", "Reason the authentication prompt shows after the words 'Tavlo is trying to'; lower case, no full stop.") \
    TEXT(menuLock, "menubarui.menu.lock", "Lock Tavlo", "Menu item that locks the application now.") \
    TEXT(menuPinboards, "menubarui.menu.pinboards", "Pinboards", "Submenu of the pinboards.") \
    TEXT(menuPinned, "menubarui.menu.pinned", "Pinned", "First entry of the pinboards submenu: the built-in board of pinned clips.") \
    TEXT(menuSnippets, "menubarui.menu.snippets", "Snippets", "Submenu of the snippets.") \
    TEXT(menuAllSnippets, "menubarui.menu.allSnippets", "Show All Snippets", "Last item of the snippets submenu; opens the panel on the snippets.") \
    TEXT(menuUntitledSnippet, "menubarui.menu.untitledSnippet", "Untitled Snippet", "Name of a snippet without a title.") \
    TEXT(queueStart, "menubarui.queue.start", "Start Collecting", "Menu item shown when there is no paste queue: every copy from now on joins a new queue.") \
    TEXT(queueCollecting, "menubarui.queue.collecting", "Queue: %lld clips · Collecting", "Title of the queue submenu while every copy joins the queue. The argument is the number of clips.") \
    TEXT(queueReady, "menubarui.queue.ready", "Queue: %lld clips · Ready", "Title of the queue submenu while the queue waits for the first Ctrl+V. The argument is the number of clips.") \
    TEXT(queueDelivering, "menubarui.queue.delivering", "Queue: %lld of %lld pasted", "Title of the queue submenu while pasting. Arguments: clips pasted so far, then all clips of the queue.") \
    TEXT(queuePasteNext, "menubarui.queue.pasteNext", "Paste Next", "Pastes the next clip of the queue.") \
    TEXT(queueDoneCollecting, "menubarui.queue.doneCollecting", "Done Collecting", "Stops adding copies; the queue becomes ready to paste.") \
    TEXT(queueOrder, "menubarui.queue.order", "Order", "Submenu choosing the paste order of the queue.") \
    TEXT(queueFifo, "menubarui.queue.fifo", "First In, First Out", "Queue order: the first clip copied is pasted first.") \
    TEXT(queueLifo, "menubarui.queue.lifo", "Last In, First Out", "Queue order: the last clip copied is pasted first.") \
    TEXT(queueClear, "menubarui.queue.clear", "Clear Queue", "Ends the queue; the clips stay in the history.") \
    TEXT(pauseTitle, "menubarui.pause.title", "Pause Capture", "Submenu of the ways to pause saving clips.") \
    TEXT(pauseFiveMinutes, "menubarui.pause.fiveMinutes", "For 5 Minutes", "Pauses capture for five minutes.") \
    TEXT(pauseFifteenMinutes, "menubarui.pause.fifteenMinutes", "For 15 Minutes", "Pauses capture for fifteen minutes.") \
    TEXT(pauseThirtyMinutes, "menubarui.pause.thirtyMinutes", "For 30 Minutes", "Pauses capture for thirty minutes.") \
    TEXT(pauseOneHour, "menubarui.pause.oneHour", "For 1 Hour", "Pauses capture for one hour.") \
    TEXT(pauseUntilTomorrow, "menubarui.pause.untilTomorrow", "Until Tomorrow", "Pauses capture until midnight.") \
    TEXT(pauseUntilQuits, "menubarui.pause.untilQuits", "Until %@ Quits", "Pauses capture until the application in front quits. The argument is its name, e.g. Firefox.") \
    TEXT(pauseUntilResumed, "menubarui.pause.untilResumed", "Until I Resume", "Pauses capture until Resume Capture is chosen.") \
    TEXT(pauseIgnoreNextCopy, "menubarui.pause.ignoreNextCopy", "Ignore Next Copy Only", "Skips only the next copy; checked while armed.") \
    TEXT(pauseResume, "menubarui.pause.resume", "Resume Capture", "Menu item shown while capture is paused.") \
    TEXT(pauseTimeLeft, "menubarui.pause.timeLeft", "Paused · %@ left", "Second line of Resume Capture during a timed pause. The argument is the time left, e.g. 12:04.") \
    TEXT(menuFinishSetup, "menubarui.menu.finishSetup", "Finish Setting Up…", "Opens the welcome window where it was left; shown in place of Pause Capture until capturing was agreed to.") \
    TEXT(menuNotCapturingYet, "menubarui.menu.notCapturingYet", "Tavlo is not saving copies yet", "Second line of Finish Setting Up.") \
    TEXT(pauseIndefinite, "menubarui.pause.indefinite", "Paused until you resume", "Second line of Resume Capture during a pause without an end.") \
    TEXT(menuDontSave, "menubarui.menu.dontSave", "Don't Save from %@", "Adds the application in front to the applications never saved from. The argument is its name.") \
    TEXT(menuSaveClipboard, "menubarui.menu.saveClipboard", "Save Current Clipboard", "Saves what is on the clipboard now, even while paused.") \
    TEXT(menuTransfer, "menubarui.menu.transfer", "Import or export: %@", "Disabled item while an import or export runs. The argument is the progress as a percentage, e.g. 43%.") \
    TEXT(menuProblemRead, "menubarui.menu.problemRead", "Tavlo can't see what you copy: Repair Permissions…", "Warning item when the desktop blocks clipboard access; opens the repair steps.") \
    TEXT(menuProblemPaste, "menubarui.menu.problemPaste", "Tavlo can't paste: Repair Permissions…", "Warning item when keystrokes cannot be sent to other applications; opens the repair steps.") \
    TEXT(menuProblemSecureInputApp, "menubarui.menu.problemSecureInput.app", "Secure input in %@ blocks Tavlo's shortcuts", "Disabled warning while secure keyboard entry is on. The argument is the name of the application in front.") \
    TEXT(menuProblemSecureInput, "menubarui.menu.problemSecureInput", "Secure input blocks Tavlo's shortcuts", "Disabled warning while secure keyboard entry is on.") \
    TEXT(menuOpen, "menubarui.menu.open", "Open Tavlo", "Opens the panel.") \
    TEXT(menuUpdateReady, "menubarui.menu.update.ready", "Tavlo %@ is ready: Relaunch to Install", "Top item when a downloaded update is ready. The argument is the new version.") \
    TEXT(menuUpdateAvailable, "menubarui.menu.update.available", "Update Available…", "Top item when a newer version exists; opens the update window.") \
    TEXT(menuCheckForUpdates, "menubarui.menu.checkForUpdates", "Check for Updates…", "Checks for a newer version.") \
    TEXT(menuLedger, "menubarui.menu.ledger", "Privacy Ledger…", "Opens the privacy ledger window.") \
    TEXT(menuSettings, "menubarui.menu.settings", "Settings…", "Opens the settings.") \
    TEXT(menuRestart, "menubarui.menu.restart", "Restart Tavlo", "Quits and opens the application again.") \
    TEXT(menuQuit, "menubarui.menu.quit", "Quit Tavlo", "Quits the application.") \
    TEXT(panicTitle, "menubarui.panic.title", "Erase all unprotected history now?", "Title of the one confirmation before a panic wipe.") \
    TEXT(panicMessage, "menubarui.panic.message", "Pinned, named, locked and pinboard clips stay. This can't be undone.", "Explanation of the panic wipe confirmation.") \
    TEXT(panicErase, "menubarui.panic.erase", "Erase", "Destructive button of the panic wipe confirmation.") \
    TEXT(panicCancel, "menubarui.panic.cancel", "Cancel", "Cancel button of the panic wipe confirmation.")
// clang-format on

namespace row {
// Turns one table row into a constant named after its first column; menuBarText later reads the
// other three back as key, format and comment.
#define TAVLO_MENUBAR_ROW(name, key, english, comment) constexpr CatalogueText name{key, english, comment};
TAVLO_MENUBAR_TEXTS(TAVLO_MENUBAR_ROW)
#undef TAVLO_MENUBAR_ROW
} // namespace row

// Keeps just the name from each row; the variadic part swallows the other three columns. The
// trailing comma separates the entries and is allowed after the last one in a braced list.
#define TAVLO_MENUBAR_ROW_ENTRY(name, ...) row::name,
// Built from the same table as the constants above, so a row added there appears in both without a
// second edit. The array keeps the table's order, and its length is deduced from the number of
// rows.
constexpr CatalogueText menuBarRows[] = {TAVLO_MENUBAR_TEXTS(TAVLO_MENUBAR_ROW_ENTRY)};
#undef TAVLO_MENUBAR_ROW_ENTRY

const ResourceBundle& bundle()
{
    // A function-local static is initialized on the first call, once even when several threads
    // arrive together. Later calls reuse the reference without asking for the bundle by name
    // again, and the lookup does not run before some text is needed.
    static const ResourceBundle& shared = ResourceBundle::named("TavloKit_TavloMenuBarUI.bundle");
    return shared;
}

// The override's format with the arguments in order ("%@" a text, "%lld" a count, "%%" a percent
// sign); none when its placeholders do not match the arguments one for one.
std::optional<std::string> filled(std::string_view format, const std::vector<LV::Argument>& arguments)
{
    // Grows as the format is scanned once from left to right. With the counts 2 and 5, "Queue:
    // %lld of %lld pasted" becomes "Queue: 2 of 5 pasted".
    std::string text;
    // Index of the next unused argument. It moves on only when a placeholder takes one, so the
    // placeholders must come in the accessor's argument order.
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Going byte by byte works for UTF-8: the bytes of a multi-byte character are all 0x80 or
        // higher, so none of them can look like a percent sign.
        if (format[i] != '%') {
            text += format[i];
            continue;
        }
        // At a final lone '%', i + 1 equals the size, which substr accepts and answers with an
        // empty view. No branch matches that, so such a format is rejected instead of read past
        // its end.
        const std::string_view rest = format.substr(i + 1);
        // An escaped percent sign uses no argument, so "100%%" with an empty argument list gives
        // "100%".
        if (rest.starts_with("%")) {
            text += '%';
            i += 1;
        } else if (rest.starts_with("@") && next < arguments.size() && std::holds_alternative<std::string>(arguments[next])) {
            // The branch has already checked that an argument is left and holds a string, so the
            // index is in range and std::get cannot throw. The inserted text is not scanned again:
            // a clip title containing "%@" stays as it is.
            text += std::get<std::string>(arguments[next++]);
            i += 1;
        } else if (rest.starts_with("lld") && next < arguments.size() && std::holds_alternative<std::int64_t>(arguments[next])) {
            text += std::to_string(std::get<std::int64_t>(arguments[next++]));
            i += 3;
        } else {
            // Reached by an unknown placeholder, one whose type differs from the next argument, or
            // one more than there are arguments. Numbered forms such as "%1$@" also end here, so
            // an override cannot reorder its arguments. The partial text is dropped.
            return std::nullopt;
        }
    }
    // Arguments left over mean the format would silently lose information. For example, "Code %@"
    // given for a text with a code and an application name stops with next at 1 of 2 and is
    // refused.
    if (next != arguments.size())
        return std::nullopt;
    return text;
}

// The row's text with the accessor's arguments in order; the override, when it answers with a
// format that fits them, in place of the catalogue.
std::string menuBarText(const MenuBarStrings& strings, const CatalogueText& row, std::vector<LV::Argument> arguments = {},
                        std::optional<std::int64_t> pluralCount = std::nullopt)
{
    // Built before the override is tried because it takes over the arguments: `arguments` is moved
    // from here on, and the override path reads them back through defaultValue.arguments().
    LocalizationValue defaultValue = LocalizationValue::formatted(row.format, std::move(arguments));
    // Calling an empty std::function throws std::bad_function_call, so an unset override has to be
    // skipped.
    if (strings.formatOverride) {
        // The key and count go to the override, not the argument values. An answer of none and an
        // answer that `filled` refuses both fall through to the return below, so a misfit format
        // still leaves the caller with a text.
        if (const std::optional<std::string> format = strings.formatOverride(row.key, pluralCount))
            if (std::optional<std::string> result = filled(*format, defaultValue.arguments()))
                return *result;
    }
    // Moving defaultValue is possible only at this point, after the override path has finished
    // with it. The resource is built afresh on each call with the locale held in `strings`, so a
    // changed `locale` counts from the next call.
    return LocalizedStringResource(row.key, std::move(defaultValue), strings.locale, bundle(), row.comment).resolve();
}

} // namespace

// The span views an array of static storage duration, so it stays valid for the whole run and
// callers may keep it. It needs no MenuBarStrings object and ignores any override.
std::span<const CatalogueText> MenuBarStrings::catalogue()
{
    return menuBarRows;
}

// The pattern of the accessors without parameters: name the row, pass no arguments. An override
// for such a key must therefore contain no "%@" or "%lld", and must write a literal percent sign
// as "%%".
std::string MenuBarStrings::statusCapturing() const
{
    // The `row::` prefix is required. Inside a member function the bare name finds the accessor
    // itself, not the table's constant.
    return menuBarText(*this, row::statusCapturing);
}

std::string MenuBarStrings::statusPaused() const
{
    return menuBarText(*this, row::statusPaused);
}

std::string MenuBarStrings::statusProblem() const
{
    return menuBarText(*this, row::statusProblem);
}

std::string MenuBarStrings::statusIgnoringNextCopy() const
{
    return menuBarText(*this, row::statusIgnoringNextCopy);
}

std::string MenuBarStrings::statusCopyOnly() const
{
    return menuBarText(*this, row::statusCopyOnly);
}

std::string MenuBarStrings::statusLocked() const
{
    return menuBarText(*this, row::statusLocked);
}

std::string MenuBarStrings::statusQueue(std::int64_t count) const
{
    // The count is passed twice for two purposes: inside the list it fills "%lld", and as the last
    // parameter it reaches the override so that it can pick a plural form. Leaving out the second
    // would still compile, and the override would then see no count.
    return menuBarText(*this, row::statusQueue, {LV::count(count)}, count);
}

std::string MenuBarStrings::statusUpdate() const
{
    return menuBarText(*this, row::statusUpdate);
}

std::string MenuBarStrings::menuCode(std::string_view code, std::string_view app) const
{
    // Both arguments are text, so the type check in `filled` cannot notice them swapped; the order
    // here has to follow the row. "123 456" and "Mail" give "Code 123 456 · Mail · Paste", the
    // code being inserted with whatever spacing the caller gave it.
    return menuBarText(*this, row::menuCode, {LV::text(code), LV::text(app)});
}

std::string MenuBarStrings::menuCodeNoApp(std::string_view code) const
{
    return menuBarText(*this, row::menuCodeNoApp, {LV::text(code)});
}

std::string MenuBarStrings::menuCodeLeft(std::string_view time) const
{
    return menuBarText(*this, row::menuCodeLeft, {LV::text(time)});
}

std::string MenuBarStrings::menuAsPlainText(std::string_view title) const
{
    // The argument is held as a std::string inside the argument variant, so the caller's view
    // needs to live only until this call returns. The same goes for the other text parameters.
    return menuBarText(*this, row::menuAsPlainText, {LV::text(title)});
}

std::string MenuBarStrings::menuNoClips() const
{
    return menuBarText(*this, row::menuNoClips);
}

std::string MenuBarStrings::menuUnlock() const
{
    return menuBarText(*this, row::menuUnlock);
}

std::string MenuBarStrings::menuUnlockReason() const
{
    return menuBarText(*this, row::menuUnlockReason);
}

std::string MenuBarStrings::menuLock() const
{
    return menuBarText(*this, row::menuLock);
}

std::string MenuBarStrings::menuPinboards() const
{
    return menuBarText(*this, row::menuPinboards);
}

std::string MenuBarStrings::menuPinned() const
{
    return menuBarText(*this, row::menuPinned);
}

std::string MenuBarStrings::menuSnippets() const
{
    return menuBarText(*this, row::menuSnippets);
}

std::string MenuBarStrings::menuAllSnippets() const
{
    return menuBarText(*this, row::menuAllSnippets);
}

std::string MenuBarStrings::menuUntitledSnippet() const
{
    return menuBarText(*this, row::menuUntitledSnippet);
}

std::string MenuBarStrings::queueStart() const
{
    return menuBarText(*this, row::queueStart);
}

std::string MenuBarStrings::queueCollecting(std::int64_t count) const
{
    return menuBarText(*this, row::queueCollecting, {LV::count(count)}, count);
}

std::string MenuBarStrings::queueReady(std::int64_t count) const
{
    return menuBarText(*this, row::queueReady, {LV::count(count)}, count);
}

std::string MenuBarStrings::queueDelivering(std::int64_t pasted, std::int64_t total) const
{
    // Two counts are passed but no plural count, so the override is called with none for this key.
    // Both are integers, so swapping them would pass the type check and show "5 of 2" in place of
    // "2 of 5".
    return menuBarText(*this, row::queueDelivering, {LV::count(pasted), LV::count(total)});
}

std::string MenuBarStrings::queuePasteNext() const
{
    return menuBarText(*this, row::queuePasteNext);
}

std::string MenuBarStrings::queueDoneCollecting() const
{
    return menuBarText(*this, row::queueDoneCollecting);
}

std::string MenuBarStrings::queueOrder() const
{
    return menuBarText(*this, row::queueOrder);
}

std::string MenuBarStrings::queueFifo() const
{
    return menuBarText(*this, row::queueFifo);
}

std::string MenuBarStrings::queueLifo() const
{
    return menuBarText(*this, row::queueLifo);
}

std::string MenuBarStrings::queueClear() const
{
    return menuBarText(*this, row::queueClear);
}

std::string MenuBarStrings::pauseTitle() const
{
    return menuBarText(*this, row::pauseTitle);
}

std::string MenuBarStrings::pauseFiveMinutes() const
{
    // The duration is part of the wording, not an argument, so a pause of another length needs a
    // row and an accessor of its own.
    return menuBarText(*this, row::pauseFiveMinutes);
}

std::string MenuBarStrings::pauseFifteenMinutes() const
{
    return menuBarText(*this, row::pauseFifteenMinutes);
}

std::string MenuBarStrings::pauseThirtyMinutes() const
{
    return menuBarText(*this, row::pauseThirtyMinutes);
}

std::string MenuBarStrings::pauseOneHour() const
{
    return menuBarText(*this, row::pauseOneHour);
}

std::string MenuBarStrings::pauseUntilTomorrow() const
{
    return menuBarText(*this, row::pauseUntilTomorrow);
}

std::string MenuBarStrings::pauseUntilQuits(std::string_view appName) const
{
    return menuBarText(*this, row::pauseUntilQuits, {LV::text(appName)});
}

std::string MenuBarStrings::pauseUntilResumed() const
{
    return menuBarText(*this, row::pauseUntilResumed);
}

std::string MenuBarStrings::pauseIgnoreNextCopy() const
{
    return menuBarText(*this, row::pauseIgnoreNextCopy);
}

std::string MenuBarStrings::pauseResume() const
{
    return menuBarText(*this, row::pauseResume);
}

std::string MenuBarStrings::pauseTimeLeft(std::string_view time) const
{
    // Takes finished text, not seconds, so formatting and rounding stay with the caller: "12:04"
    // gives "Paused · 12:04 left". A countdown has to ask again for each new value, since nothing
    // is refreshed here.
    return menuBarText(*this, row::pauseTimeLeft, {LV::text(time)});
}

std::string MenuBarStrings::menuFinishSetup() const
{
    return menuBarText(*this, row::menuFinishSetup);
}

std::string MenuBarStrings::menuNotCapturingYet() const
{
    return menuBarText(*this, row::menuNotCapturingYet);
}

std::string MenuBarStrings::pauseIndefinite() const
{
    return menuBarText(*this, row::pauseIndefinite);
}

std::string MenuBarStrings::menuDontSave(std::string_view appName) const
{
    return menuBarText(*this, row::menuDontSave, {LV::text(appName)});
}

std::string MenuBarStrings::menuSaveClipboard() const
{
    return menuBarText(*this, row::menuSaveClipboard);
}

std::string MenuBarStrings::menuTransfer(std::string_view progress) const
{
    // The progress is text that already carries its percent sign. As an argument it is not parsed,
    // so "43%" is inserted whole, whereas the same sign written in an override's format would need
    // doubling.
    return menuBarText(*this, row::menuTransfer, {LV::text(progress)});
}

std::string MenuBarStrings::menuProblemRead() const
{
    return menuBarText(*this, row::menuProblemRead);
}

std::string MenuBarStrings::menuProblemPaste() const
{
    return menuBarText(*this, row::menuProblemPaste);
}

std::string MenuBarStrings::menuProblemSecureInput(std::optional<std::string_view> appName) const
{
    // Presence decides, not length: an empty name that is present still selects the row with "%@",
    // so callers pass std::nullopt when no name is known. An override sees a different key, with
    // different arguments, for each case.
    if (appName)
        return menuBarText(*this, row::menuProblemSecureInputApp, {LV::text(*appName)});
    return menuBarText(*this, row::menuProblemSecureInput);
}

std::string MenuBarStrings::menuOpen() const
{
    return menuBarText(*this, row::menuOpen);
}

std::string MenuBarStrings::menuUpdateReady(std::string_view version) const
{
    return menuBarText(*this, row::menuUpdateReady, {LV::text(version)});
}

std::string MenuBarStrings::menuUpdateAvailable() const
{
    return menuBarText(*this, row::menuUpdateAvailable);
}

std::string MenuBarStrings::menuCheckForUpdates() const
{
    return menuBarText(*this, row::menuCheckForUpdates);
}

std::string MenuBarStrings::menuLedger() const
{
    return menuBarText(*this, row::menuLedger);
}

std::string MenuBarStrings::menuSettings() const
{
    return menuBarText(*this, row::menuSettings);
}

std::string MenuBarStrings::menuRestart() const
{
    return menuBarText(*this, row::menuRestart);
}

std::string MenuBarStrings::menuQuit() const
{
    return menuBarText(*this, row::menuQuit);
}

std::string MenuBarStrings::panicTitle() const
{
    // The panic texts are looked up one by one, so an override that answers for some of them
    // leaves the others to the catalogue.
    return menuBarText(*this, row::panicTitle);
}

std::string MenuBarStrings::panicMessage() const
{
    return menuBarText(*this, row::panicMessage);
}

std::string MenuBarStrings::panicErase() const
{
    return menuBarText(*this, row::panicErase);
}

std::string MenuBarStrings::panicCancel() const
{
    return menuBarText(*this, row::panicCancel);
}

// Needs no MenuBarStrings object, so `formatOverride` plays no part and the locale comes from
// MessageLanguage. The key is not in the table above, so catalogue() does not list it.
std::string MenuBarUIStrings::selftestSample()
{
    // The key is passed a second time as the default value. A failed lookup therefore yields the
    // key itself, which tells a missing translation apart from a found one; an English default
    // would hide the difference.
    return LocalizedStringResource("menubarui.selftest.sample", "menubarui.selftest.sample", MessageLanguage::locale(), bundle(),
                                   "Sample string printed by Tavlo --selftest to prove the TavloMenuBarUI catalog is localized.")
        .resolve();
}

} // namespace tavlo
