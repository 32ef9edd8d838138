// The menu-bar item's keys, English defaults and translator comments.
#include "TavloMenuBarUI/MenuBarStrings.h"

#include "Platform/Text/LocalizationValue.h"
#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

#include <variant>
#include <vector>

namespace tavlo {

namespace {

using LV = LocalizationValue;

const ResourceBundle& bundle()
{
    static const ResourceBundle& shared = ResourceBundle::named("TavloKit_TavloMenuBarUI.bundle");
    return shared;
}

// The override's format with the arguments in order ("%@" a text, "%lld" a count, "%%" a percent
// sign); none when its placeholders do not match the arguments one for one.
std::optional<std::string> filled(std::string_view format, const std::vector<LV::Argument>& arguments)
{
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text += format[i];
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        if (rest.starts_with("%")) {
            text += '%';
            i += 1;
        } else if (rest.starts_with("@") && next < arguments.size() && std::holds_alternative<std::string>(arguments[next])) {
            text += std::get<std::string>(arguments[next++]);
            i += 1;
        } else if (rest.starts_with("lld") && next < arguments.size() && std::holds_alternative<std::int64_t>(arguments[next])) {
            text += std::to_string(std::get<std::int64_t>(arguments[next++]));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    if (next != arguments.size())
        return std::nullopt;
    return text;
}

} // namespace

std::string MenuBarStrings::text(std::string_view key, LocalizationValue defaultValue, std::string_view comment,
                                 std::optional<std::int64_t> pluralCount) const
{
    if (formatOverride) {
        if (const std::optional<std::string> format = formatOverride(key, pluralCount))
            if (std::optional<std::string> result = filled(*format, defaultValue.arguments()))
                return *result;
    }
    return LocalizedStringResource(key, std::move(defaultValue), locale, bundle(), comment).resolve();
}

std::string MenuBarStrings::statusCapturing() const
{
    return text("menubarui.status.capturing", "Tavlo: saving clips", "Spoken label and tooltip of the tray icon while clips are saved.");
}

std::string MenuBarStrings::statusPaused() const
{
    return text("menubarui.status.paused", "Tavlo: capture paused", "Spoken label and tooltip of the tray icon while saving is paused.");
}

std::string MenuBarStrings::statusProblem() const
{
    return text("menubarui.status.problem", "Tavlo: needs attention",
                "Spoken label of the tray icon when a permission is missing or capture is blocked.");
}

std::string MenuBarStrings::statusIgnoringNextCopy() const
{
    return text("menubarui.status.ignoringNextCopy", "Tavlo: the next copy won't be saved",
                "Spoken label of the tray icon after Ignore Next Copy Only was chosen.");
}

std::string MenuBarStrings::statusCopyOnly() const
{
    return text("menubarui.status.copyOnly", "Tavlo: copy-only mode", "Spoken label of the tray icon in copy-only mode.");
}

std::string MenuBarStrings::statusLocked() const
{
    return text("menubarui.status.locked", "Tavlo: locked", "Spoken label of the tray icon while the application is locked.");
}

std::string MenuBarStrings::statusQueue(std::int64_t count) const
{
    return text("menubarui.status.queue", {LV::count(count), " clips in the queue"},
                "Added to the tray icon's spoken label while a paste queue exists. The argument is the number of clips.", count);
}

std::string MenuBarStrings::statusUpdate() const
{
    return text("menubarui.status.update", "update available",
                "Suffix of the tray icon's spoken label when an update is available or ready.");
}

std::string MenuBarStrings::menuCode(std::string_view code, std::string_view app) const
{
    return text("menubarui.menu.code", {"Code ", LV::text(code), " · ", LV::text(app), " · Paste"},
                "Top menu item while a one-time code is alive. Arguments: the code (split in the middle when it has six or "
                "eight digits) and the name of the application it came from.");
}

std::string MenuBarStrings::menuCodeNoApp(std::string_view code) const
{
    return text("menubarui.menu.codeNoApp", {"Code ", LV::text(code), " · Paste"},
                "Top menu item for a one-time code whose source application is not known. The argument is the code.");
}

std::string MenuBarStrings::menuCodeLeft(std::string_view time) const
{
    return text("menubarui.menu.codeLeft", {LV::text(time), " left"},
                "Second line of the one-time code item: the minutes and seconds left, e.g. 4:41.");
}

std::string MenuBarStrings::menuAsPlainText(std::string_view title) const
{
    return text("menubarui.menu.asPlainText", {LV::text(title), " as Plain Text"},
                "Shown in place of a clip item while Alt is held. The argument is the clip's title.");
}

std::string MenuBarStrings::menuNoClips() const
{
    return text("menubarui.menu.noClips", "Nothing copied yet", "Disabled item in place of the recent clips when the history is empty.");
}

std::string MenuBarStrings::menuUnlock() const
{
    return text("menubarui.menu.unlock", "Unlock Tavlo…", "Item in place of the clips while the application is locked.");
}

std::string MenuBarStrings::menuUnlockReason() const
{
    return text("menubarui.menu.unlockReason", "show your clips",
                "Reason the authentication prompt shows after the words 'Tavlo is trying to'; lower case, no full stop.");
}

std::string MenuBarStrings::menuLock() const
{
    return text("menubarui.menu.lock", "Lock Tavlo", "Menu item that locks the application now.");
}

std::string MenuBarStrings::menuPinboards() const
{
    return text("menubarui.menu.pinboards", "Pinboards", "Submenu of the pinboards.");
}

std::string MenuBarStrings::menuPinned() const
{
    return text("menubarui.menu.pinned", "Pinned", "First entry of the pinboards submenu: the built-in board of pinned clips.");
}

std::string MenuBarStrings::menuSnippets() const
{
    return text("menubarui.menu.snippets", "Snippets", "Submenu of the snippets.");
}

std::string MenuBarStrings::menuAllSnippets() const
{
    return text("menubarui.menu.allSnippets", "Show All Snippets", "Last item of the snippets submenu; opens the panel on the snippets.");
}

std::string MenuBarStrings::menuUntitledSnippet() const
{
    return text("menubarui.menu.untitledSnippet", "Untitled Snippet", "Name of a snippet without a title.");
}

std::string MenuBarStrings::queueStart() const
{
    return text("menubarui.queue.start", "Start Collecting",
                "Menu item shown when there is no paste queue: every copy from now on joins a new queue.");
}

std::string MenuBarStrings::queueCollecting(std::int64_t count) const
{
    return text("menubarui.queue.collecting", {"Queue: ", LV::count(count), " clips · Collecting"},
                "Title of the queue submenu while every copy joins the queue. The argument is the number of clips.", count);
}

std::string MenuBarStrings::queueReady(std::int64_t count) const
{
    return text("menubarui.queue.ready", {"Queue: ", LV::count(count), " clips · Ready"},
                "Title of the queue submenu while the queue waits for the first Ctrl+V. The argument is the number of clips.", count);
}

std::string MenuBarStrings::queueDelivering(std::int64_t pasted, std::int64_t total) const
{
    return text("menubarui.queue.delivering", {"Queue: ", LV::count(pasted), " of ", LV::count(total), " pasted"},
                "Title of the queue submenu while pasting. Arguments: clips pasted so far, then all clips of the queue.");
}

std::string MenuBarStrings::queuePasteNext() const
{
    return text("menubarui.queue.pasteNext", "Paste Next", "Pastes the next clip of the queue.");
}

std::string MenuBarStrings::queueDoneCollecting() const
{
    return text("menubarui.queue.doneCollecting", "Done Collecting", "Stops adding copies; the queue becomes ready to paste.");
}

std::string MenuBarStrings::queueOrder() const
{
    return text("menubarui.queue.order", "Order", "Submenu choosing the paste order of the queue.");
}

std::string MenuBarStrings::queueFifo() const
{
    return text("menubarui.queue.fifo", "First In, First Out", "Queue order: the first clip copied is pasted first.");
}

std::string MenuBarStrings::queueLifo() const
{
    return text("menubarui.queue.lifo", "Last In, First Out", "Queue order: the last clip copied is pasted first.");
}

std::string MenuBarStrings::queueClear() const
{
    return text("menubarui.queue.clear", "Clear Queue", "Ends the queue; the clips stay in the history.");
}

std::string MenuBarStrings::pauseTitle() const
{
    return text("menubarui.pause.title", "Pause Capture", "Submenu of the ways to pause saving clips.");
}

std::string MenuBarStrings::pauseFiveMinutes() const
{
    return text("menubarui.pause.fiveMinutes", "For 5 Minutes", "Pauses capture for five minutes.");
}

std::string MenuBarStrings::pauseFifteenMinutes() const
{
    return text("menubarui.pause.fifteenMinutes", "For 15 Minutes", "Pauses capture for fifteen minutes.");
}

std::string MenuBarStrings::pauseThirtyMinutes() const
{
    return text("menubarui.pause.thirtyMinutes", "For 30 Minutes", "Pauses capture for thirty minutes.");
}

std::string MenuBarStrings::pauseOneHour() const
{
    return text("menubarui.pause.oneHour", "For 1 Hour", "Pauses capture for one hour.");
}

std::string MenuBarStrings::pauseUntilTomorrow() const
{
    return text("menubarui.pause.untilTomorrow", "Until Tomorrow", "Pauses capture until midnight.");
}

std::string MenuBarStrings::pauseUntilQuits(std::string_view appName) const
{
    return text("menubarui.pause.untilQuits", {"Until ", LV::text(appName), " Quits"},
                "Pauses capture until the application in front quits. The argument is its name, e.g. Firefox.");
}

std::string MenuBarStrings::pauseUntilResumed() const
{
    return text("menubarui.pause.untilResumed", "Until I Resume", "Pauses capture until Resume Capture is chosen.");
}

std::string MenuBarStrings::pauseIgnoreNextCopy() const
{
    return text("menubarui.pause.ignoreNextCopy", "Ignore Next Copy Only", "Skips only the next copy; checked while armed.");
}

std::string MenuBarStrings::pauseResume() const
{
    return text("menubarui.pause.resume", "Resume Capture", "Menu item shown while capture is paused.");
}

std::string MenuBarStrings::pauseTimeLeft(std::string_view time) const
{
    return text("menubarui.pause.timeLeft", {"Paused · ", LV::text(time), " left"},
                "Second line of Resume Capture during a timed pause. The argument is the time left, e.g. 12:04.");
}

std::string MenuBarStrings::menuFinishSetup() const
{
    return text("menubarui.menu.finishSetup", "Finish Setting Up…",
                "Opens the welcome window where it was left; shown in place of Pause Capture until capturing was agreed to.");
}

std::string MenuBarStrings::menuNotCapturingYet() const
{
    return text("menubarui.menu.notCapturingYet", "Tavlo is not saving copies yet", "Second line of Finish Setting Up.");
}

std::string MenuBarStrings::pauseIndefinite() const
{
    return text("menubarui.pause.indefinite", "Paused until you resume", "Second line of Resume Capture during a pause without an end.");
}

std::string MenuBarStrings::menuDontSave(std::string_view appName) const
{
    return text("menubarui.menu.dontSave", {"Don't Save from ", LV::text(appName)},
                "Adds the application in front to the applications never saved from. The argument is its name.");
}

std::string MenuBarStrings::menuSaveClipboard() const
{
    return text("menubarui.menu.saveClipboard", "Save Current Clipboard", "Saves what is on the clipboard now, even while paused.");
}

std::string MenuBarStrings::menuTransfer(std::string_view progress) const
{
    return text("menubarui.menu.transfer", {"Import or export: ", LV::text(progress)},
                "Disabled item while an import or export runs. The argument is the progress as a percentage, e.g. 43%.");
}

std::string MenuBarStrings::menuProblemRead() const
{
    return text("menubarui.menu.problemRead", "Tavlo can't see what you copy: Repair Permissions…",
                "Warning item when the desktop blocks clipboard access; opens the repair steps.");
}

std::string MenuBarStrings::menuProblemPaste() const
{
    return text("menubarui.menu.problemPaste", "Tavlo can't paste: Repair Permissions…",
                "Warning item when keystrokes cannot be sent to other applications; opens the repair steps.");
}

std::string MenuBarStrings::menuProblemSecureInput(std::optional<std::string_view> appName) const
{
    if (appName)
        return text("menubarui.menu.problemSecureInput.app", {"Secure input in ", LV::text(*appName), " blocks Tavlo's shortcuts"},
                    "Disabled warning while secure keyboard entry is on. The argument is the name of the application in front.");
    return text("menubarui.menu.problemSecureInput", "Secure input blocks Tavlo's shortcuts",
                "Disabled warning while secure keyboard entry is on.");
}

std::string MenuBarStrings::menuOpen() const
{
    return text("menubarui.menu.open", "Open Tavlo", "Opens the panel.");
}

std::string MenuBarStrings::menuUpdateReady(std::string_view version) const
{
    return text("menubarui.menu.update.ready", {"Tavlo ", LV::text(version), " is ready: Relaunch to Install"},
                "Top item when a downloaded update is ready. The argument is the new version.");
}

std::string MenuBarStrings::menuUpdateAvailable() const
{
    return text("menubarui.menu.update.available", "Update Available…", "Top item when a newer version exists; opens the update window.");
}

std::string MenuBarStrings::menuCheckForUpdates() const
{
    return text("menubarui.menu.checkForUpdates", "Check for Updates…", "Checks for a newer version.");
}

std::string MenuBarStrings::menuLedger() const
{
    return text("menubarui.menu.ledger", "Privacy Ledger…", "Opens the privacy ledger window.");
}

std::string MenuBarStrings::menuSettings() const
{
    return text("menubarui.menu.settings", "Settings…", "Opens the settings.");
}

std::string MenuBarStrings::menuRestart() const
{
    return text("menubarui.menu.restart", "Restart Tavlo", "Quits and opens the application again.");
}

std::string MenuBarStrings::menuQuit() const
{
    return text("menubarui.menu.quit", "Quit Tavlo", "Quits the application.");
}

std::string MenuBarStrings::panicTitle() const
{
    return text("menubarui.panic.title", "Erase all unprotected history now?", "Title of the one confirmation before a panic wipe.");
}

std::string MenuBarStrings::panicMessage() const
{
    return text("menubarui.panic.message", "Pinned, named, locked and pinboard clips stay. This can't be undone.",
                "Explanation of the panic wipe confirmation.");
}

std::string MenuBarStrings::panicErase() const
{
    return text("menubarui.panic.erase", "Erase", "Destructive button of the panic wipe confirmation.");
}

std::string MenuBarStrings::panicCancel() const
{
    return text("menubarui.panic.cancel", "Cancel", "Cancel button of the panic wipe confirmation.");
}

std::string MenuBarUIStrings::selftestSample()
{
    return LocalizedStringResource("menubarui.selftest.sample", "menubarui.selftest.sample", MessageLanguage::locale(), bundle(),
                                   "Sample string printed by Tavlo --selftest to prove the TavloMenuBarUI catalog is localized.")
        .resolve();
}

} // namespace tavlo
