// Titles of the shortcut sheet's fixed command rows, by group and in the order the sheet lists them.
// A title names the action only: the keys beside it come from the key map. Two actions on one row
// are joined by a spaced slash, the word behind it in lower case ("Pin / unpin").
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <span>
#include <string>

// clang-format off
#define TAVLO_PANEL_SHORTCUT_SHEET_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(cmdNext, "panel.cmd.next", "Next clip", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdPrevious, "panel.cmd.previous", "Previous clip", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdFirstLast, "panel.cmd.firstLast", "First / last clip", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdPage, "panel.cmd.page", "Page back / forward", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdDay, "panel.cmd.day", "Previous / next day, or move clips", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdScope, "panel.cmd.scope", "Next / previous scope", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdJumpScope, "panel.cmd.jumpScope", "Jump to scope", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdSelectQuery, "panel.cmd.selectQuery", "Select the search text", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdFilterTray, "panel.cmd.filterTray", "Show or hide filters", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdSearchEverywhere, "panel.cmd.searchEverywhere", "Search everywhere", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdSaveSmart, "panel.cmd.saveSmart", "Save as smart pinboard", "Title of a row in the navigation and search group of the shortcut sheet.") \
    TEXT(cmdPaste, "panel.cmd.paste", "Paste", "Title of a row in the paste and copy group of the shortcut sheet.") \
    TEXT(cmdPastePlain, "panel.cmd.pastePlain", "Paste as plain text", "Title of a row in the paste and copy group of the shortcut sheet.") \
    TEXT(cmdPasteKeepOpen, "panel.cmd.pasteKeepOpen", "Paste and keep open", "Title of a row in the paste and copy group of the shortcut sheet.") \
    TEXT(cmdCopy, "panel.cmd.copy", "Copy", "Title of a row in the paste and copy group of the shortcut sheet.") \
    TEXT(cmdPasteN, "panel.cmd.pasteN", "Paste clip 1 to 9", "Title of a row in the paste and copy group of the shortcut sheet; one row stands for the keys that paste clips 1 to 9.") \
    TEXT(cmdPastePlainN, "panel.cmd.pastePlainN", "Paste clip 1 to 9 as plain text", "Title of a row in the paste and copy group of the shortcut sheet; one row stands for the keys that paste clips 1 to 9 as plain text.") \
    TEXT(cmdPasteCode, "panel.cmd.pasteCode", "Paste the one-time code", "Title of a row in the paste and copy group of the shortcut sheet.") \
    TEXT(cmdShape, "panel.cmd.shape", "Next / previous shape", "Title of a row in the paste and copy group of the shortcut sheet.") \
    TEXT(cmdTransforms, "panel.cmd.transforms", "Transforms", "Title of a row in the paste and copy group of the shortcut sheet.") \
    TEXT(cmdActions, "panel.cmd.actions", "Actions", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdPreview, "panel.cmd.preview", "Preview", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdEdit, "panel.cmd.edit", "Edit", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdRename, "panel.cmd.rename", "Rename", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdNote, "panel.cmd.note", "Add or edit note", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdInfo, "panel.cmd.info", "Info", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdOpen, "panel.cmd.open", "Open", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdPin, "panel.cmd.pin", "Pin / unpin", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdAddToPinboard, "panel.cmd.addToPinboard", "Add to pinboard", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdRemoveFromPinboard, "panel.cmd.removeFromPinboard", "Remove from this pinboard", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdNewPinboard, "panel.cmd.newPinboard", "New pinboard", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdTags, "panel.cmd.tags", "Tags", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdSaveSnippet, "panel.cmd.saveSnippet", "Save as snippet", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdQueue, "panel.cmd.queue", "Add to queue", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdMerge, "panel.cmd.merge", "Merge", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdDelete, "panel.cmd.delete", "Delete", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdUndo, "panel.cmd.undo", "Undo / redo", "Title of a row in the clip actions group of the shortcut sheet.") \
    TEXT(cmdReveal, "panel.cmd.reveal", "Reveal a sensitive clip (hold)", "Title of a row in the clip actions group of the shortcut sheet; the key is held down.") \
    TEXT(cmdExtend, "panel.cmd.extend", "Extend selection", "Title of a row in the multi-select group of the shortcut sheet.") \
    TEXT(cmdMark, "panel.cmd.mark", "Mark / unmark", "Title of a row in the multi-select group of the shortcut sheet.") \
    TEXT(cmdSelectAll, "panel.cmd.selectAll", "Select all clips (press twice)", "Title of a row in the multi-select group of the shortcut sheet; the key is pressed twice.") \
    TEXT(cmdPeel, "panel.cmd.peel", "Back one layer / close", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdClose, "panel.cmd.close", "Close the panel", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdNewSnippet, "panel.cmd.newSnippet", "New snippet", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdPause, "panel.cmd.pause", "Pause / resume capture", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdKeepOpen, "panel.cmd.keepOpen", "Keep open", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdLayout, "panel.cmd.layout", "Switch layout", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdPane, "panel.cmd.pane", "Show / hide the preview pane", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdSize, "panel.cmd.size", "Larger / smaller", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdSettings, "panel.cmd.settings", "Settings", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdSheet, "panel.cmd.sheet", "This sheet", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdRegion, "panel.cmd.region", "Next / previous region", "Title of a row in the panel and app group of the shortcut sheet.") \
    TEXT(cmdHints, "panel.cmd.hints", "Show key hints (hold)", "Title of a row in the panel and app group of the shortcut sheet; the key is held down.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// This table consists of TEXT rows, so every accessor is generated and none is written by hand. A
// call such as cmdUndo(locale) hands the row of "panel.cmd.undo" to PanelStringLookup::text(),
// which goes through the shared cache because the row belongs to the standard table. The names
// share one namespace with the other families, so a name used in two tables would define the same
// function twice; the cmd prefix keeps cmdTags apart from infoTags. An OWN or COUNTED row added to
// the list would be skipped here silently and stay without an accessor until one is declared and
// defined by hand.
TAVLO_PANEL_SHORTCUT_SHEET_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

} // namespace PanelUIStrings

namespace PanelStringTables {
// The entries follow the list from cmdNext to cmdHints, so moving a row in the macro moves it here
// too. The group is named only in the comment text and has no field of its own; code that splits
// the rows into groups must know the borders itself, for example that cmdSaveSmart ends the first
// group and cmdPaste starts the second. Every entry has a `plainAccessor`, so it can be called
// with a locale without a null test, which holds only as long as the table has nothing but TEXT
// rows.
std::span<const PanelString> shortcutSheet();
} // namespace PanelStringTables
} // namespace tavlo
