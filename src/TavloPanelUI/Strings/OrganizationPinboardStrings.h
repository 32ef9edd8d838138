// The organization texts of pinboards: the shared buttons, deleting and undoing a pinboard, erasing
// the history, unpinning all clips, the add-to-pinboard and tags overlay, the scope bar, the tabs'
// menus, the pinboard editor and the names of the sort orders.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"
#include "TavloDomain/PinboardSort.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_ORGANIZATION_PINBOARD_STRINGS(TEXT, OWN, COUNTED, CASE) \
    CASE(sortManual, sortName, "organization.sort.manual", "Manual", "Pinboard sort order: the user's order.") \
    CASE(sortDateAdded, sortName, "organization.sort.dateAdded", "Date Added", "Pinboard sort order: newest added first.") \
    CASE(sortLastCopied, sortName, "organization.sort.lastCopied", "Last Copied", "Pinboard sort order: last copied first.") \
    CASE(sortLastPasted, sortName, "organization.sort.lastPasted", "Last Pasted", "Pinboard sort order: last pasted first.") \
    CASE(sortMostPasted, sortName, "organization.sort.mostPasted", "Most Pasted", "Pinboard sort order: most pasted first.") \
    TEXT(actionCancel, "organization.action.cancel", "Cancel", "Button: cancel.") \
    TEXT(actionCreate, "organization.action.create", "Create", "Button: create the pinboard.") \
    TEXT(actionSave, "organization.action.save", "Save", "Button: save changes.") \
    OWN(deleteTitle, "organization.delete.title", "Delete “%@”?", "Title of the confirmation before deleting a pinboard. The argument is its name.") \
    TEXT(deleteMessage, "organization.delete.message", "Its clips stay in History and on any other pinboards. Clips kept only by this pinboard will follow your history settings from today.", "Message of the confirmation before deleting a pinboard: deleting a pinboard never deletes clips.") \
    COUNTED(deleteMessageCount, "organization.delete.messageCount", "Its %lld clip stays in History and on any other pinboards. Clips kept only by this pinboard will follow your history settings from today.", "Its %lld clips stay in History and on any other pinboards. Clips kept only by this pinboard will follow your history settings from today.", "Delete pinboard confirmation with the number of clips on it; deleting never deletes clips. Plural.") \
    TEXT(deleteSmartMessage, "organization.delete.smartMessage", "Clips are not affected.", "Message of the confirmation before deleting a smart pinboard.") \
    TEXT(deleteConfirm, "organization.delete.confirm", "Delete Pinboard", "Destructive button of the delete confirmation.") \
    TEXT(deleteConfirmSmart, "organization.delete.confirmSmart", "Delete Smart Pinboard", "Destructive button of the smart pinboard delete confirmation.") \
    OWN(undoDeleted, "organization.undo.deleted", "Deleted “%@”", "Status after deleting a pinboard, next to Undo. The argument is the pinboard's name.") \
    TEXT(undoButton, "organization.undo.button", "Undo", "Button that restores the pinboard deleted last (Ctrl+Z).") \
    TEXT(historyEraseAll, "organization.history.eraseAll", "Erase All History…", "History tab menu item.") \
    TEXT(eraseTitle, "organization.erase.title", "Erase all history?", "Erase All History confirmation title.") \
    OWN(eraseMessage, "organization.erase.message", "%lld clips will be erased. Pinned clips, clips on pinboards, locked clips and snippets are kept.", "Erase All History confirmation; the argument is the number of unprotected clips.") \
    TEXT(eraseIncludeProtected, "organization.erase.includeProtected", "Also erase pinned clips, pinboards and snippets", "Erase All History option.") \
    TEXT(eraseWord, "organization.erase.word", "ERASE", "The word typed to confirm erasing protected clips too.") \
    OWN(eraseTypeWord, "organization.erase.typeWord", "Type %@ to confirm.", "Erase All History: asks to type the confirmation word (the argument).") \
    TEXT(eraseConfirm, "organization.erase.confirm", "Erase", "Erase All History confirmation button.") \
    TEXT(pinnedUnpinAll, "organization.pinned.unpinAll", "Unpin All…", "Pinned tab menu item.") \
    OWN(unpinAllTitle, "organization.unpinAll.title", "Unpin all %lld clips?", "Unpin All confirmation title; the argument is the number of pinned clips.") \
    TEXT(unpinAllMessage, "organization.unpinAll.message", "They stay in History and on any pinboards, and follow your history settings again.", "Unpin All confirmation text.") \
    TEXT(unpinAllConfirm, "organization.unpinAll.confirm", "Unpin All", "Unpin All confirmation button.") \
    TEXT(overlayTagsTitle, "organization.overlay.tagsTitle", "Tags", "Title of the Tags overlay (Ctrl+Shift+T).") \
    TEXT(overlayPinboardsTitle, "organization.overlay.pinboardsTitle", "Add to Pinboard", "Title of the Add to Pinboard overlay (Ctrl+B).") \
    TEXT(overlayTagsFilter, "organization.overlay.tagsFilter", "Find or create a tag", "Placeholder of the Tags overlay's filter field.") \
    TEXT(overlayPinboardsFilter, "organization.overlay.pinboardsFilter", "Find or create a pinboard", "Placeholder of the Add to Pinboard overlay's filter field.") \
    TEXT(overlayNoSelection, "organization.overlay.noSelection", "Select a clip first.", "Overlay opened with no clip selected.") \
    TEXT(overlayTagNoSpaces, "organization.overlay.tagNoSpaces", "Tag names can’t contain spaces.", "Tags overlay: the typed name has a space.") \
    TEXT(overlayNoTags, "organization.overlay.noTags", "No tags yet. Type a name to create one.", "Tags overlay when no tag exists.") \
    TEXT(overlayNoMatches, "organization.overlay.noMatches", "Nothing matches", "Overlay list when the filter matches nothing.") \
    TEXT(overlayHint, "organization.overlay.hint", "Enter toggles and closes · Alt+Enter keeps open", "Key hint at the bottom of the Add to Pinboard and Tags overlays.") \
    OWN(overlayCreateTag, "organization.overlay.createTag", "Create tag “#%@”", "Row of the Tags overlay that creates a tag with the typed name.") \
    OWN(overlayCreatePinboard, "organization.overlay.createPinboard", "Create pinboard “%@”", "Row of the Add to Pinboard overlay that creates a pinboard with the typed name.") \
    TEXT(overlayPartial, "organization.overlay.partial", "Some selected clips are on it", "Screen-reader value of a row that applies to some of the selected clips.") \
    TEXT(overlayMember, "organization.overlay.member", "Selected clips are on it", "Screen-reader value of a pinboard row whose pinboard already holds the selection.") \
    TEXT(scopePinned, "organization.scope.pinned", "Pinned", "Scope bar tab and list entry: the built-in Pinned pinboard.") \
    TEXT(scopeHistory, "organization.scope.history", "History", "Scope bar tab: every clip, newest first.") \
    TEXT(scopeSnippets, "organization.scope.snippets", "Snippets", "Scope bar tab: the snippet library.") \
    TEXT(scopeBar, "organization.scope.bar", "Scopes", "Screen-reader label of the scope bar (the row of tabs).") \
    TEXT(scopeAdd, "organization.scope.add", "New Pinboard or Smart Pinboard", "Tooltip and Screen-reader label of the + button at the end of the scope bar.") \
    TEXT(scopeAll, "organization.scope.all", "All Scopes", "Tooltip of the » button that lists every scope.") \
    OWN(scopePinboardLabel, "organization.scope.pinboardLabel", "%@, pinboard", "Screen-reader label of a pinboard tab.") \
    OWN(scopeSmartLabel, "organization.scope.smartLabel", "%@, smart pinboard", "Screen-reader label of a smart pinboard tab.") \
    OWN(scopePosition, "organization.scope.position", "%lld of %lld", "Screen-reader value of a scope tab: its position among all tabs, e.g. 4 of 7.") \
    OWN(scopeShortcutHint, "organization.scope.shortcutHint", "Opens with %@", "Tooltip line of a pinboard tab that has a shortcut. The argument is the shortcut, e.g. Super+Alt+1.") \
    TEXT(scopeFillsItself, "organization.scope.fillsItself", "Fills itself", "Shown under a smart pinboard tab when a clip is dragged onto it: it cannot take clips by hand.") \
    TEXT(scopeReorderHint, "organization.scope.reorderHint", "Alt+Left Arrow or Alt+Right Arrow moves this pinboard.", "Screen-reader hint of a pinboard tab.") \
    COUNTED(scopeClipCount, "organization.scope.clipCount", "%lld clip", "%lld clips", "Screen-reader value part of a pinboard tab: how many clips it shows. Plural.") \
    TEXT(menuOpen, "organization.menu.open", "Open", "Tab menu: open this scope.") \
    TEXT(menuRename, "organization.menu.rename", "Rename…", "Tab menu: rename the pinboard.") \
    TEXT(menuColor, "organization.menu.color", "Color", "Tab menu submenu and editor row: the pinboard color.") \
    TEXT(menuIcon, "organization.menu.icon", "Icon", "Tab menu submenu and editor row: the pinboard icon.") \
    TEXT(menuAssignShortcut, "organization.menu.assignShortcut", "Assign Shortcut…", "Tab menu: give the pinboard a shortcut.") \
    TEXT(menuEditRules, "organization.menu.editRules", "Edit Rules…", "Smart pinboard tab menu: open the rule editor.") \
    TEXT(menuMoveLeft, "organization.menu.moveLeft", "Move Left", "Tab menu and screen-reader action: move the tab one place left.") \
    TEXT(menuMoveRight, "organization.menu.moveRight", "Move Right", "Tab menu and screen-reader action: move the tab one place right.") \
    TEXT(menuDuplicate, "organization.menu.duplicate", "Duplicate", "Tab menu: make a copy of the pinboard.") \
    TEXT(menuSortBy, "organization.menu.sortBy", "Sort By", "Pinboard tab menu: submenu of sort orders.") \
    TEXT(menuPasteAllAsQueue, "organization.menu.pasteAllAsQueue", "Paste All as Queue", "Pinboard tab menu: queue every clip of the pinboard in its order.") \
    TEXT(menuPasteAllMerged, "organization.menu.pasteAllMerged", "Paste All (Merged)", "Pinboard tab menu: paste every clip joined with the default separator.") \
    TEXT(menuSelectAllClips, "organization.menu.selectAllClips", "Select All Clips", "Pinboard tab menu: open the pinboard and select its clips.") \
    TEXT(menuConvertToSmart, "organization.menu.convertToSmart", "Convert to Smart Pinboard…", "Pinboard tab menu: new smart pinboard starting from 'On pinboard X'; the original stays.") \
    OWN(menuSmartName, "organization.menu.smartName", "%@ (Smart)", "Name of a smart pinboard made from a pinboard.") \
    OWN(menuDuplicateName, "organization.menu.duplicateName", "%@ Copy", "Name of a duplicated pinboard.") \
    TEXT(menuDeletePinboard, "organization.menu.deletePinboard", "Delete Pinboard…", "Pinboard tab menu: delete the pinboard.") \
    TEXT(menuDeleteSmart, "organization.menu.deleteSmart", "Delete Smart Pinboard…", "Smart pinboard tab menu: delete it.") \
    TEXT(menuNewPinboard, "organization.menu.newPinboard", "New Pinboard…", "Menu item of the + button: create a pinboard.") \
    TEXT(menuNewSmart, "organization.menu.newSmart", "New Smart Pinboard…", "Menu item of the + button: create a smart pinboard.") \
    TEXT(menuNewSnippet, "organization.menu.newSnippet", "New Snippet", "Snippets tab menu: open the snippet editor.") \
    OWN(menuForgetMinutes, "organization.menu.forgetMinutes", "Forget Last %lld Minutes", "History tab menu: delete the clips copied in the last few minutes.") \
    TEXT(menuForgetHour, "organization.menu.forgetHour", "Forget Last Hour", "History tab menu: delete the last hour's clips.") \
    TEXT(menuEmoji, "organization.menu.emoji", "Emoji…", "Icon menu: choose an emoji with the system character viewer.") \
    TEXT(menuNoIcon, "organization.menu.noIcon", "No Icon", "Icon menu: show the color dot instead of an icon.") \
    TEXT(menuForgetToday, "organization.menu.forgetToday", "Forget Today", "History tab menu: delete today's clips.") \
    TEXT(editorNewTitle, "organization.editor.newTitle", "New Pinboard", "Title of the popover that creates a pinboard.") \
    TEXT(editorEditTitle, "organization.editor.editTitle", "Edit Pinboard", "Title of the popover that edits a pinboard.") \
    TEXT(editorName, "organization.editor.name", "Name", "Label of the name field in the pinboard and snippet editors.") \
    TEXT(editorUntitled, "organization.editor.untitled", "Untitled Pinboard", "Placeholder name of a new pinboard.") \
    TEXT(editorShortcut, "organization.editor.shortcut", "Shortcut", "Label of the shortcut recorder row.") \
    TEXT(editorShortcutNote, "organization.editor.shortcutNote", "Opens Tavlo on this pinboard.", "Note under the pinboard shortcut recorder.") \
    TEXT(editorNameRequired, "organization.editor.nameRequired", "Enter a name.", "Shown when the name field is empty.") \
    OWN(editorColorChoice, "organization.editor.colorChoice", "%@ color", "Screen-reader label of a color circle in the pinboard color picker. The argument is the color name.")
// clang-format on

namespace tavlo {
namespace OrganizationStrings {

TAVLO_ORGANIZATION_PINBOARD_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string deleteTitle(std::string_view pinboardName, const Locale& locale);
// Picks between two full English wordings, because the verb changes with the noun: 1 gives "Its 1
// clip stays in History" and 3 gives "Its 3 clips stay in History". The plain deleteMessage says
// the same without a number, so a change to the promise made there belongs in both wordings here
// as well.
std::string deleteMessageCount(std::int64_t clipCount, const Locale& locale);
// The quotation marks belong to the wording, so the name is passed bare: Work gives Deleted
// “Work”. The name is a parameter and is not looked up, so it can still be shown once the pinboard
// is gone.
std::string undoDeleted(std::string_view pinboardName, const Locale& locale);
// The number is the clips that will really go, without the protected ones the text lists as kept;
// this function subtracts nothing. With 12 it reads "12 clips will be erased." followed by the
// list of what is kept.
std::string eraseMessage(std::int64_t clipCount, const Locale& locale);
// Takes the confirmation word as an argument instead of writing it into the sentence. Passing the
// eraseWord text of the same locale keeps the word asked for equal to the word that is compared;
// in English the result is "Type ERASE to confirm."
std::string eraseTypeWord(std::string_view word, const Locale& locale);
// Expects the number of pinned clips, not of all clips in the history: 8 gives "Unpin all 8
// clips?". The text below the title, unpinAllMessage, has no number and needs no count.
std::string unpinAllTitle(std::int64_t clipCount, const Locale& locale);
// The wording adds the # itself, so the tag name comes without it: work gives Create tag “#work”,
// while #work would show two signs. The name is not checked for spaces here; overlayTagNoSpaces is
// the separate text for that case.
std::string overlayCreateTag(std::string_view tagName, const Locale& locale);
// Unlike the tag row, this wording adds only quotation marks around the typed name, and spaces in
// it are fine: Trip ideas gives Create pinboard “Trip ideas”.
std::string overlayCreatePinboard(std::string_view pinboardName, const Locale& locale);
// Says the type of the tab after the name, so that a listener can tell it from a smart one: Work
// gives "Work, pinboard". The number of clips and the position are separate texts, scopeClipCount
// and scopePosition.
std::string scopePinboardLabel(std::string_view pinboardName, const Locale& locale);
// Counterpart of scopePinboardLabel for smart pinboards: Links gives "Links, smart pinboard". The
// caller chooses between the two, since only the name is passed and not the type.
std::string scopeSmartLabel(std::string_view pinboardName, const Locale& locale);
// The position counts from one and is used as given, so a caller holding a zero-based index adds
// one first: index 3 of 7 tabs is passed as 4 and 7 and reads "4 of 7". Both parameters have the
// same type, so swapping them compiles and reads "7 of 4".
std::string scopePosition(std::int64_t position, std::int64_t count, const Locale& locale);
// Expects the shortcut as readable text, not as key codes. It is meant for tabs that have a
// shortcut; an empty one would leave "Opens with " with nothing after it.
std::string scopeShortcutHint(std::string_view shortcut, const Locale& locale);
// A COUNTED text with a wording for one and a wording for other numbers: 1 gives "1 clip", 5 gives
// "5 clips", and in English 0 takes the second wording, "0 clips".
std::string scopeClipCount(std::int64_t clipCount, const Locale& locale);
// The result serves as the name of a new pinboard, not just as a label: Work gives "Work (Smart)".
// It is made in the given locale, and as a name it is ordinary text from then on.
std::string menuSmartName(std::string_view pinboardName, const Locale& locale);
// Depends on the given name alone and does not look at existing pinboards: Work gives "Work Copy"
// each time it is duplicated, and duplicating that copy gives "Work Copy Copy".
std::string menuDuplicateName(std::string_view pinboardName, const Locale& locale);
// The English wording has a fixed plural, so it suits numbers above one: 15 gives "Forget Last 15
// Minutes". The hour and today have their own texts without a number, menuForgetHour and
// menuForgetToday.
std::string menuForgetMinutes(std::int64_t minutes, const Locale& locale);
// The color name is inserted as text and not translated here, so it should already be in the
// language of the locale: Blue gives "Blue color".
std::string editorColorChoice(std::string_view colorName, const Locale& locale);
// One function for the five sort rows, which is why their CASE entries name it as second argument.
// It uses the enum value as an index into sortRows in the .cpp file, so value 1 gives the row
// sortDateAdded, "Date Added". A new sort order needs a CASE entry above and a pointer at the
// matching index there.
std::string sortName(PinboardSort sort, const Locale& locale);

} // namespace OrganizationStrings

namespace PanelStringTables {
// Gives the rows themselves, for code that works on the table instead of on one finished text. The
// span is a read-only view and owns nothing. Its name must stay equal to the third argument of
// TAVLO_STRING_FAMILY in the .cpp file.
std::span<const PanelString> organizationPinboards();
} // namespace PanelStringTables
} // namespace tavlo
