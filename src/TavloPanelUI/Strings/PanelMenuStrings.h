// Texts of the clip menu and the multi-selection menu, several of which also title the Lifts their
// items open, label Info Lift buttons and name a row's screen-reader actions; and the frame of the
// shortcut sheet: its title, filter placeholder and group titles, in the order of its groups.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_MENU_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(actionPasteAll, "panel.action.pasteAll", "Paste All", "Item of the menu of several selected clips.") \
    TEXT(actionPasteAllPlain, "panel.action.pasteAllPlain", "Paste All as Plain Text", "Item of the menu of several selected clips.") \
    TEXT(actionCopyAll, "panel.action.copyAll", "Copy All", "Item of the menu of several selected clips.") \
    TEXT(actionQueue, "panel.action.queue", "Add to Queue", "Item of the clip menu and of the menu of several selected clips; screen-reader action of a clip row.") \
    TEXT(actionMerge, "panel.action.merge", "Merge…", "Item of the menu of several selected clips; screen-reader action of a clip row.") \
    TEXT(actionTransform, "panel.action.transform", "Transform", "Item of the clip menu and of the menu of several selected clips; title of the Transform Lift.") \
    TEXT(actionAddToPinboard, "panel.action.addToPinboard", "Add to Pinboard…", "Item of the clip menu and of the menu of several selected clips; screen-reader action of a clip row.") \
    OWN(actionRemoveFrom, "panel.action.removeFrom", "Remove from %@", "Menu item inside a pinboard that takes the clips off it. The argument is the name of the pinboard shown.") \
    TEXT(actionUnpin, "panel.action.unpin", "Unpin", "Item of the clip menu and of the menu of several selected clips; screen-reader action of a pinned clip's row.") \
    TEXT(actionPinAll, "panel.action.pinAll", "Pin All", "Item of the menu of several selected clips.") \
    TEXT(actionTags, "panel.action.tags", "Tags…", "Item of the clip menu and of the menu of several selected clips; screen-reader action of a clip row.") \
    TEXT(actionExportSelected, "panel.action.exportSelected", "Export Selected…", "Item of the menu of several selected clips that saves them as a Tavlo archive.") \
    COUNTED(actionDeleteCount, "panel.action.deleteCount", "Delete %lld Clip", "Delete %lld Clips", "Item of the menu of several selected clips. The argument is the number of clips deleted.") \
    TEXT(actionFillIn, "panel.action.fillIn", "Fill In and Paste", "Item of a snippet's menu.") \
    TEXT(actionHoldReveal, "panel.action.holdReveal", "Hold Alt to Reveal", "Disabled hint at the top of a sensitive clip's menu; Alt is the key on the keyboard.") \
    OWN(actionPasteInto, "panel.action.pasteInto", "Paste into %@", "Clip menu item when there is an app to paste into. The argument is that app's name.") \
    TEXT(actionPaste, "panel.action.paste", "Paste", "Clip menu item when there is no app to paste into.") \
    TEXT(actionPastePlain, "panel.action.pastePlain", "Paste as Plain Text", "Clip menu item; screen-reader action of a clip row.") \
    TEXT(actionPasteKeepOpen, "panel.action.pasteKeepOpen", "Paste and Keep Open", "Clip menu item.") \
    TEXT(actionCopy, "panel.action.copy", "Copy", "Clip menu item; screen-reader action of a clip row.") \
    TEXT(textSelectionCopy, "panel.textSelection.copy", "Copy", "Item of the menu over text selected in a clip's preview or a Lift; copies the selected text.") \
    TEXT(actionSplitQueue, "panel.action.splitQueue", "Split into Queue…", "Clip menu item.") \
    TEXT(actionSplitClips, "panel.action.splitClips", "Split into Clips…", "Clip menu item.") \
    TEXT(actionMergeWith, "panel.action.mergeWith", "Merge with…", "Clip menu item.") \
    TEXT(actionPreview, "panel.action.preview", "Preview", "Clip menu item; title of the Preview Lift; screen-reader action of a clip row.") \
    TEXT(actionEdit, "panel.action.edit", "Edit", "Clip menu item; title of the Edit Lift; screen-reader action of a clip row.") \
    TEXT(actionRename, "panel.action.rename", "Rename…", "Clip menu item; screen-reader action of a clip row.") \
    TEXT(actionNote, "panel.action.note", "Add Note…", "Clip menu item; screen-reader action of a clip row.") \
    TEXT(actionInfo, "panel.action.info", "Info", "Clip menu item; title of the Info Lift; screen-reader action of a clip row.") \
    TEXT(actionPin, "panel.action.pin", "Pin", "Clip menu item; screen-reader action of an unpinned clip's row.") \
    TEXT(actionSaveSnippet, "panel.action.saveSnippet", "Save as Snippet…", "Clip menu item.") \
    TEXT(actionUnlock, "panel.action.unlock", "Unlock", "Clip menu item; Info Lift button of a locked clip.") \
    TEXT(actionLock, "panel.action.lock", "Lock", "Clip menu item; Info Lift button of an unlocked clip.") \
    TEXT(actionOpen, "panel.action.open", "Open", "Clip menu item that opens a link, a file or a path.") \
    TEXT(actionReveal, "panel.action.reveal", "Show in Files", "Clip menu item that shows the clip's file in the file manager.") \
    TEXT(actionOrigin, "panel.action.origin", "Go to Origin", "Clip menu item.") \
    TEXT(actionShowInHistory, "panel.action.showInHistory", "Show in History", "Clip menu item.") \
    TEXT(actionRevert, "panel.action.revert", "Revert to Original", "Menu item of an edited clip.") \
    TEXT(actionMarkNotSensitive, "panel.action.markNotSensitive", "Mark as Not Sensitive", "Clip menu item.") \
    TEXT(actionMarkSensitive, "panel.action.markSensitive", "Mark as Sensitive", "Clip menu item.") \
    TEXT(actionDelete, "panel.action.delete", "Delete", "Clip menu item; screen-reader action of a clip row.") \
    TEXT(sheetTitle, "panel.sheet.title", "Keyboard Shortcuts", "Title of the shortcut sheet over the panel, also its screen-reader label, and of the detached cheatsheet window.") \
    TEXT(sheetFilter, "panel.sheet.filter", "Search shortcuts", "Placeholder of the filter field of the shortcut sheet and of the cheatsheet window.") \
    TEXT(sheetOr, "panel.sheet.or", "or", "Shortcut sheet: between two keys of a row that each do what the row says.") \
    TEXT(sheetNavigation, "panel.sheet.navigation", "Navigation and search", "Title of the shortcut sheet's first group.") \
    TEXT(sheetPaste, "panel.sheet.paste", "Paste and copy", "Title of the shortcut sheet's second group.") \
    TEXT(sheetClip, "panel.sheet.clip", "Clip actions", "Title of the shortcut sheet's third group.") \
    TEXT(sheetMulti, "panel.sheet.multi", "Multi-select", "Title of the shortcut sheet's fourth group.") \
    TEXT(sheetPanel, "panel.sheet.panel", "Panel and app", "Title of the shortcut sheet's fifth group.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Declares the accessors of the TEXT entries, each taking only a locale. The OWN entries
// actionRemoveFrom and actionPasteInto and the COUNTED actionDeleteCount are skipped and declared
// by hand below, because they take a name or a number too. Every entry becomes a function in
// PanelUIStrings, a namespace shared with the Lift texts, so its name must differ from theirs:
// liftCopy there, actionCopy here. Texts with the same English can still have separate keys, as
// actionCopy and textSelectionCopy do, which lets a translation tell them apart; do not merge them
// because they look alike.
TAVLO_PANEL_MENU_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// "Remove from Work": the name of the pinboard being shown, unchanged.
std::string actionRemoveFrom(std::string_view pinboardName, const Locale& locale);
// "Paste into Notes".
std::string actionPasteInto(std::string_view appName, const Locale& locale);
// "Delete 1 Clip", "Delete 3 Clips".
std::string actionDeleteCount(std::int64_t count, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// The rows of the menu and shortcut sheet texts as one read-only sequence, the counterpart of
// lifts() for this family. The span only refers to the rows and does not own them. The name `menu`
// is also the one given to TAVLO_PANEL_FAMILY in the .cpp file, so renaming it means changing
// both.
std::span<const PanelString> menu();
} // namespace PanelStringTables
} // namespace tavlo
