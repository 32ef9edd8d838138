// Texts of the panel's tools, in the table "PanelTools": actions that depend on the clip's content,
// the badge and extra paste action of links cleaned of tracking, the shortcut sheet's groups and
// rows of global shortcuts and of shortcuts given to single items, the Info Lift's labels and
// values, the Edit Lift's address label, and the note after a quick second copy was appended to the
// clip before it. None is cached.
#pragma once

#include "TavloDomain/HotkeyAction.h"
#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_TOOL_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(toolsLinkPasteOriginal, "tools.link.pasteOriginal", "Paste Original Link", "Action on a link cleaned of tracking: pastes it exactly as it was copied.") \
    TEXT(toolsLinkCleaned, "tools.link.cleaned", "Cleaned", "Badge on a link whose tracking parameters or redirect wrapper were removed when it was copied.") \
    TEXT(toolsActionCall, "tools.action.call", "Call", "Action on a phone number: calls it.") \
    TEXT(toolsActionMessage, "tools.action.message", "Message", "Action on a phone number: starts a message to it.") \
    TEXT(toolsActionOpenInMaps, "tools.action.openInMaps", "Open in Maps", "Action on an address: shows it on a map.") \
    OWN(toolsActionOpenWith, "tools.action.openWith", "Open With %@", "Action on a file: opens it in an app. The argument is the app's name.") \
    TEXT(toolsActionCopyLink, "tools.action.copyLink", "Copy Link", "Action that copies a link which opens Tavlo on this clip.") \
    TEXT(toolsActionAssignShortcut, "tools.action.assignShortcut", "Assign Shortcut…", "Action that opens the clip's Info, where a global shortcut that pastes it is recorded.") \
    TEXT(toolsSheetGlobal, "tools.sheet.global", "Global", "Shortcut sheet group of the shortcuts that work in any app.") \
    TEXT(toolsSheetItems, "tools.sheet.items", "Clips, Pinboards and Chains", "Shortcut sheet group of the shortcuts given to single clips, snippets, pinboards, transform chains and transforms.") \
    OWN(toolsSheetPasteItem, "tools.sheet.pasteItem", "Paste “%@”", "Shortcut sheet row of a shortcut that pastes one clip or snippet. The argument is its title.") \
    TEXT(toolsSheetAClip, "tools.sheet.aClip", "a clip", "Stands for the title of a clip not loaded in the panel, in the shortcut sheet row that pastes it.") \
    OWN(toolsSheetOpenItem, "tools.sheet.openItem", "Open %@", "Shortcut sheet row of a shortcut that opens the panel on a pinboard. The argument is the pinboard's name.") \
    OWN(toolsSheetRunItem, "tools.sheet.runItem", "Run %@", "Shortcut sheet row of a shortcut that runs a transform chain or a transform. The argument is its name.") \
    TEXT(toolsSheetOpenWindow, "tools.sheet.openWindow", "Open in Window", "Shortcut sheet button that shows the cheatsheet in a window of its own that stays open.") \
    TEXT(toolsInfoShortcutHint, "tools.info.shortcutHint", "Pastes this clip from any app.", "Explanation under the recorder of the clip's shortcut.") \
    TEXT(toolsInfoEarlierSources, "tools.info.earlierSources", "Also copied from", "Info Lift section header: the earlier places the same content was copied from.") \
    TEXT(toolsInfoWindow, "tools.info.window", "Window", "Info Lift label: title of the window the clip was copied from.") \
    TEXT(toolsInfoDisplay, "tools.info.display", "Display", "Info Lift label: the screen the source window was on.") \
    TEXT(toolsInfoFirstCopied, "tools.info.firstCopied", "First copied", "Info Lift label: when the clip was first copied.") \
    TEXT(toolsInfoLastCopied, "tools.info.lastCopied", "Last copied", "Info Lift label: when the clip was last copied.") \
    TEXT(toolsInfoPasted, "tools.info.pasted", "Pasted", "Info Lift label: how often and when the clip was pasted.") \
    COUNTED(toolsInfoPastedValue, "tools.info.pastedValue", "%lld time, last %@", "%lld times, last %@", "Info Lift value beside Pasted. The arguments are the number of pastes and the time of the last one, already formatted.") \
    TEXT(toolsInfoType, "tools.info.type", "Type", "Info Lift label: the clip's content type.") \
    TEXT(toolsInfoPages, "tools.info.pages", "Pages", "Info Lift label: the number of pages of a PDF clip.") \
    TEXT(toolsInfoShortcut, "tools.info.shortcut", "Shortcut", "Info Lift label: the clip's global paste shortcut.") \
    TEXT(toolsInfoMergedFrom, "tools.info.mergedFrom", "Merged from", "Info Lift section header: the clips a merged clip was made of, in merge order.") \
    TEXT(toolsEditUrl, "tools.edit.url", "URL", "Edit Lift of a link: label of the address field.") \
    TEXT(toolsMergeConfirmed, "tools.merge.confirmed", "Added to the previous clip", "Short note after a quick second copy was appended to the clip before it.") \
    CASE(toolsHotkeyPasteRecent, hotkeyName, "tools.hotkey.pasteRecent", "Paste Recent Clip %lld", "Global shortcut that pastes one of the most recent clips. The argument is its position, 1 the newest.") \
    CASE(toolsHotkeyTogglePanel, hotkeyName, "tools.hotkey.togglePanel", "Open Tavlo", "Global shortcut that opens the panel.") \
    CASE(toolsHotkeyOpenPinned, hotkeyName, "tools.hotkey.openPinned", "Open Pinned", "Global shortcut that opens the panel on Pinned.") \
    CASE(toolsHotkeyPastePlainLast, hotkeyName, "tools.hotkey.pastePlainLast", "Paste Last as Plain Text", "Global shortcut that pastes the newest clip as plain text.") \
    CASE(toolsHotkeyCollect, hotkeyName, "tools.hotkey.collect", "Start or Stop Collecting", "Global shortcut that starts or stops collecting copies into the queue.") \
    CASE(toolsHotkeyPasteNext, hotkeyName, "tools.hotkey.pasteNext", "Paste Next in Queue", "Global shortcut that pastes the next clip of the queue.") \
    CASE(toolsHotkeyPause, hotkeyName, "tools.hotkey.pause", "Pause or Resume Capture", "Global shortcut that pauses or resumes keeping copies.") \
    CASE(toolsHotkeyCaptureSelection, hotkeyName, "tools.hotkey.captureSelection", "Capture Selection", "Global shortcut that keeps the selected text without copying it.") \
    CASE(toolsHotkeySnippets, hotkeyName, "tools.hotkey.snippets", "Open Snippets", "Global shortcut that opens the panel on Snippets.") \
    CASE(toolsHotkeySkip, hotkeyName, "tools.hotkey.skip", "Skip in Queue", "Global shortcut that skips the next clip of the queue.") \
    CASE(toolsHotkeyBack, hotkeyName, "tools.hotkey.back", "Back in Queue", "Global shortcut that steps back to the previous clip of the queue.") \
    CASE(toolsHotkeyCode, hotkeyName, "tools.hotkey.code", "Paste One-Time Code", "Global shortcut that pastes the one-time code.") \
    CASE(toolsHotkeyIgnoreNext, hotkeyName, "tools.hotkey.ignoreNext", "Ignore Next Copy", "Global shortcut after which the next copy is not kept.") \
    CASE(toolsHotkeySwitchLayout, hotkeyName, "tools.hotkey.switchLayout", "Open in Other Layout", "Global shortcut that opens the panel as Shelf or Palette, whichever is not the default.") \
    CASE(toolsHotkeyOpenShelf, hotkeyName, "tools.hotkey.openShelf", "Open Shelf", "Global shortcut that opens the panel as the Shelf.") \
    CASE(toolsHotkeyOpenPalette, hotkeyName, "tools.hotkey.openPalette", "Open Palette", "Global shortcut that opens the panel as the Palette.") \
    CASE(toolsHotkeyOpenHistory, hotkeyName, "tools.hotkey.openHistory", "Open History", "Global shortcut that opens the panel on History with a new search.") \
    CASE(toolsHotkeySplitCopy, hotkeyName, "tools.hotkey.splitCopy", "Split Copy into Queue", "Global shortcut that splits the newest clip into lines and queues them.") \
    CASE(toolsHotkeyPanicWipe, hotkeyName, "tools.hotkey.panicWipe", "Erase History", "Global shortcut that erases the history that is not protected.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Only the TEXT rows get their accessors from the list: the other three kinds are passed to
// TAVLO_PANEL_SKIP, since a row alone does not tell their parameters. A new text without arguments
// therefore needs just its row. A new OWN or COUNTED row also needs a declaration below and a
// definition in the source file, with arguments in the order of the format. A CASE row names the
// accessor that serves it, here hotkeyName for all nineteen, and needs a branch in that function's
// switch, or its text is never returned.
TAVLO_PANEL_TOOL_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
std::string toolsActionOpenWith(std::string_view app, const Locale& locale);
// "Paste “Invoice”".
std::string toolsSheetPasteItem(std::string_view title, const Locale& locale);
// The row's text for a pinboard: the name "Work" gives "Open Work" in English. Unlike the title in
// toolsSheetPasteItem, the name stands without quotes, because the format has none. The name is
// shown as given and is not itself looked up, so the caller passes it as the user should read it.
// An empty name leaves just "Open" and a space, as nothing is put in its place. Where the table
// lacks the key for the locale, the English format is filled with the same name.
std::string toolsSheetOpenItem(std::string_view name, const Locale& locale);
// Serves both runChain and runTransform, the actions for which hotkeyName gives none: a chain
// named "Tidy Up" and a transform of that name both give "Run Tidy Up". The text does not tell the
// two apart, so a list that shows both has to do so by other means. The name is one whole
// argument, which lets a translation put its verb after it. The result is a new string on every
// call, looked up again each time, so a view that draws many rows pays for one lookup per row.
std::string toolsSheetRunItem(std::string_view name, const Locale& locale);
// "1 time, last Yesterday", "3 times, last 10:42".
std::string toolsInfoPastedValue(std::int64_t count, std::string_view last, const Locale& locale);
// The name of a global shortcut's action in the sheet's Global group. None for the five actions that
// carry a clip, snippet, pinboard, chain or transform: the sheet names those by their rows.
std::optional<std::string> hotkeyName(const HotkeyAction& action, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// The rows of this family as data, for code that walks the texts instead of asking for one.
// PanelStringTables::all() places it last of its eleven spans, and that array's size is written
// out in its type, so a further family changes both the size and the list. A span owns nothing:
// the rows behind it must stay alive and unchanged for as long as a caller may hold it. The list
// has 48 rows: 24 TEXT, 4 OWN, 1 COUNTED and 19 CASE.
std::span<const PanelString> tools();
} // namespace PanelStringTables
} // namespace tavlo
