// Texts of an empty clip area (History before the first copy, a search that matches nothing, an
// empty pinboard, smart pinboard, Pinned or Snippets scope, a library that cannot be opened), the
// fixed scope tabs and the default pinboard name, the query chips, the day dividers, the export
// folder chooser's button, the Merge drop target's request for more clips, and the fragments of a clip row's screen-reader label and its
// hint. The row joins the label fragments that apply with commas.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_EMPTY_STATE_AND_CHIP_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(emptyFirstTitle, "panel.empty.firstTitle", "Nothing copied yet", "Title of the empty History before anything was copied.") \
    TEXT(emptyFirstBody, "panel.empty.firstBody", "Copy anything and it lands here.", "Text under the title of the empty History before anything was copied.") \
    TEXT(emptyNotCapturingTitle, "panel.empty.notCapturingTitle", "Tavlo isn't saving copies yet", "Title of the empty History while the user has not agreed to capturing (the welcome window was closed early).") \
    TEXT(emptyNotCapturingBody, "panel.empty.notCapturingBody", "Finish setting up, and what you copy will land here.", "Text under the title of the empty History while capture has not started.") \
    TEXT(emptyFinishSetup, "panel.empty.finishSetup", "Finish Setting Up…", "Button of the empty History while capture has not started: opens the welcome window again.") \
    TEXT(emptyHintOpen, "panel.empty.hintOpen", "tap to open · hold to peek", "Hint of the empty History after the keycap of the panel's shortcut.") \
    TEXT(emptyHintOpenOnly, "panel.empty.hintOpenOnly", "tap to open", "Hint of the empty History after the keycap of the panel's shortcut, where the desktop's compositor runs the shortcut and holding it cannot show the peek strip (a Wayland session).") \
    TEXT(emptyHintActions, "panel.empty.hintActions", "for actions", "Hint of the empty History after the keycap that opens the actions.") \
    TEXT(emptyHintSnippets, "panel.empty.hintSnippets", "finds snippets", "Hint of the empty History after the ; keycap.") \
    OWN(emptySearchFilters, "panel.empty.searchFilters", "No clips match these filters in %@.", "Title of an empty search that has filters but no text. The argument is the title of the current scope.") \
    OWN(emptySearchIn, "panel.empty.searchIn", "No clips match “%@” in %@.", "Title of an empty search. The first argument is the searched text, the second the title of the current scope.") \
    OWN(emptyRemoveFilter, "panel.empty.removeFilter", "Remove filter %@", "Suggestion under an empty search that removes the last filter chip. The argument is that chip's label.") \
    TEXT(emptySearchAll, "panel.empty.searchAll", "Search All History", "Button under an empty search.") \
    TEXT(emptyClearFilters, "panel.empty.clearFilters", "Clear Filters", "Button under an empty search.") \
    TEXT(emptyPinboard, "panel.empty.pinboard", "Drag clips here, or select clips and press Ctrl+B.", "Drop zone of an empty pinboard; Ctrl+B is the shortcut that adds clips to a pinboard.") \
    TEXT(emptySmart, "panel.empty.smart", "Nothing matches these rules yet.", "Text of an empty smart pinboard.") \
    TEXT(emptyEditRules, "panel.empty.editRules", "Edit Rules…", "Button of an empty smart pinboard.") \
    TEXT(emptyPinned, "panel.empty.pinned", "Pin clips with Ctrl+P to keep them here.", "Text of the empty Pinned scope; Ctrl+P is the shortcut that pins a clip.") \
    TEXT(emptySnippetsTitle, "panel.empty.snippetsTitle", "No snippets yet", "Title of the empty Snippets scope.") \
    TEXT(emptySnippets, "panel.empty.snippets", "Snippets are reusable text with blanks Tavlo fills in.", "Text of the empty Snippets scope.") \
    TEXT(emptyNewSnippet, "panel.empty.newSnippet", "New Snippet", "Button of the empty Snippets scope.") \
    TEXT(emptyDatabase, "panel.empty.database", "Tavlo can't open its history.", "Title in the clip area when the library cannot be opened.") \
    TEXT(emptyDatabaseBody, "panel.empty.databaseBody", "Your data is safe.", "Text under the title shown when the library cannot be opened.") \
    TEXT(scopeHistory, "panel.scope.history", "History", "Scope bar tab of every clip, newest first; also the scope's title in the texts of an empty search.") \
    TEXT(scopePinned, "panel.scope.pinned", "Pinned", "Scope bar tab of the built-in Pinned pinboard, and its name wherever the panel names it.") \
    TEXT(scopeSnippets, "panel.scope.snippets", "Snippets", "Scope bar tab of the snippet library.") \
    TEXT(boardsDefaultName, "panel.boards.defaultName", "New Pinboard", "Name of a pinboard created without a name.") \
    TEXT(chipType, "panel.chip.type", "Type:", "Key part of the type filter chip, before the content kinds.") \
    TEXT(chipApp, "panel.chip.app", "App:", "Key part of the app filter chip, before the app names.") \
    TEXT(chipIn, "panel.chip.in", "In:", "Key part of the pinboard filter chip, before the pinboard's name.") \
    TEXT(chipIs, "panel.chip.is", "Is:", "Key part of a state filter chip, before a state such as Pinned.") \
    TEXT(chipPinned, "panel.chip.pinned", "Pinned", "Value of the state chip of pinned clips.") \
    TEXT(chipLocked, "panel.chip.locked", "Locked", "Value of the state chip of locked clips.") \
    TEXT(chipEdited, "panel.chip.edited", "Edited", "Value of the state chip of edited clips.") \
    TEXT(chipNotSensitive, "panel.chip.notSensitive", "Not sensitive", "Value of the state chip of the filter that hides sensitive clips.") \
    TEXT(chipFrom, "panel.chip.from", "From:", "Key part of the source website chip, before the website.") \
    TEXT(chipHas, "panel.chip.has", "Has:", "Key part of a facet chip, before the facet.") \
    TEXT(trayTextInImage, "panel.tray.textInImage", "Text in Image", "Filter tray chip of images whose text was recognised; also the value of that facet chip.") \
    TEXT(chipSort, "panel.chip.sort", "Sort:", "Key part of the sort chip, before the order.") \
    TEXT(chipRelevance, "panel.chip.relevance", "Relevance", "Value of the sort chip: best matches first.") \
    TEXT(chipRecency, "panel.chip.recency", "Newest", "Value of the sort chip: newest clips first.") \
    TEXT(chipToday, "panel.chip.today", "Today", "Date chip and date filter choice: today.") \
    TEXT(chipYesterday, "panel.chip.yesterday", "Yesterday", "Date chip and date filter choice: yesterday.") \
    COUNTED(chipLastDays, "panel.chip.lastDays", "Last %lld Day", "Last %lld Days", "Date chip of the last days. The argument is their number.") \
    OWN(chipSince, "panel.chip.since", "Since %@", "Date chip of the clips since a day. The argument is that day, already formatted.") \
    TEXT(areaToday, "panel.area.today", "Today", "Day divider in the clip area.") \
    TEXT(areaYesterday, "panel.area.yesterday", "Yesterday", "Day divider in the clip area.") \
    TEXT(exportChoose, "panel.export.choose", "Export", "Confirm button of the folder chooser that exporting selected clips opens.") \
    TEXT(dropMergeWaiting, "panel.drop.mergeWaiting", "Drop more clips to merge", "Spoken after a single clip was dropped on the Merge target of the drop rail.") \
    TEXT(dropRail, "panel.drop.rail", "Drop targets", "Not shown; screen-reader label of the drop rail shown during a drag.") \
    TEXT(dropNewPinboard, "panel.drop.newPinboard", "New Pinboard", "Drop rail target: a new pinboard holding the dragged clips.") \
    TEXT(dropQueue, "panel.drop.queue", "Queue", "Drop rail target: adds the dragged clips to the queue.") \
    TEXT(dropMerge, "panel.drop.merge", "Merge", "Drop rail target: opens Merge with the dragged clips.") \
    TEXT(dropPin, "panel.drop.pin", "Pin", "Drop rail target: pins the dragged clips.") \
    TEXT(dropDelete, "panel.drop.delete", "Delete", "Drop rail target: deletes the dragged clips (undo with Ctrl+Z).") \
    TEXT(a11ySample, "panel.a11y.sample", "sample clip", "Fragment of a clip row's screen-reader label: the clip is a sample added while getting started.") \
    TEXT(a11yPinned, "panel.a11y.pinned", "pinned", "Fragment of a clip row's screen-reader label: the clip is pinned.") \
    OWN(a11yOnBoards, "panel.a11y.onBoards", "on %@", "Fragment of a clip row's screen-reader label: the pinboards holding the clip. The argument is their names, already joined as a list.") \
    TEXT(a11yEdited, "panel.a11y.edited", "edited", "Fragment of a clip row's screen-reader label: the clip was edited.") \
    TEXT(a11yLocked, "panel.a11y.locked", "locked", "Fragment of a clip row's screen-reader label: the clip is locked.") \
    OWN(a11yQueued, "panel.a11y.queued", "in queue position %lld", "Fragment of a clip row's screen-reader label: the clip's place in the paste queue.") \
    TEXT(a11yBestMatch, "panel.a11y.bestMatch", "best match", "Fragment of a clip row's screen-reader label: the clip is the best match of the search.") \
    OWN(a11yPosition, "panel.a11y.position", "position %lld", "Fragment of a clip row's screen-reader label: the number whose shortcut pastes the clip.") \
    OWN(a11ySelectedOrder, "panel.a11y.selectedOrder", "selected %lld", "Fragment of a clip row's screen-reader label: the clip's place among the selected clips.") \
    OWN(a11yHintPaste, "panel.a11y.hintPaste", "Enter to paste into %@. Shift+Enter for plain text. Actions available.", "Screen-reader hint of a clip row when there is an app to paste into. The argument is that app's name.") \
    TEXT(a11yHintCopy, "panel.a11y.hintCopy", "Enter to copy. Actions available.", "Screen-reader hint of a clip row when there is no app to paste into, or the panel only copies.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Declares the accessors of one family of panel texts out of a single row list. The list takes row
// macros as parameters: the declaring one in first place gives the TEXT rows their functions on
// this line, while OWN and COUNTED rows are skipped and declared by hand below, because their
// parameters differ. A fixed text therefore needs only a new row, but a text with arguments needs
// a row, a declaration here and a definition in the .cpp. A // comment between the rows would
// swallow the rest of the list, since the trailing backslashes join the lines first.
TAVLO_PANEL_EMPTY_STATE_AND_CHIP_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// "No clips match these filters in History.": for a search with chips and no text.
std::string emptySearchFilters(std::string_view scope, const Locale& locale);
// "No clips match “tax” in History."; the caller trims the query of spaces and tabs.
std::string emptySearchIn(std::string_view query, std::string_view scope, const Locale& locale);
// "Remove filter App: Notes" for a chip labelled "App: Notes". The argument is the label as the
// user sees it, key part included if the chip shows one, so it has to be in the same language as
// the locale passed here; the function translates only the words around it. It words the
// suggestion and removes nothing. An empty label would leave "Remove filter" with nothing after
// it, so the caller needs a last chip before it asks for this text.
std::string emptyRemoveFilter(std::string_view filter, const Locale& locale);
// "Last 1 Day", "Last 7 Days".
std::string chipLastDays(std::int64_t days, const Locale& locale);
// "Since 3 March"; the date comes formatted for the locale.
std::string chipSince(std::string_view date, const Locale& locale);
// "on Work and Travel"; the names come joined as a list for the locale.
std::string a11yOnBoards(std::string_view boards, const Locale& locale);
// "in queue position 2". The number is passed on as it is, with no offset, so a caller that holds
// a zero-based index has to add one, or the first clip would be read out as position 0. It is a
// place and not a quantity, which is why the row has one wording and no plural. The text starts in
// lower case and has no closing full stop because it stands inside a longer label.
std::string a11yQueued(std::int64_t position, const Locale& locale);
// "position 3" for the clip that the shortcut with number 3 pastes. This is neither the place in
// the paste queue nor the place in the selection, which a11yQueued and a11ySelectedOrder word; all
// three take a bare integer, so the compiler does not notice when one is passed to the wrong
// function. No range is checked here: any number yields a text, so the caller has to leave the
// fragment out for a clip that has no such shortcut.
std::string a11yPosition(std::int64_t number, const Locale& locale);
// "selected 2" for the second clip of the selection. The word comes before the number on purpose
// of meaning: selectionCount in the footer family turns the same 2 into "2 selected", which tells
// how many clips are selected and not which place this one has. The number is shown unchanged and
// counts from one if the first selected clip is to be read as "selected 1". For a clip outside the
// selection the caller omits the fragment, as there is no wording for that case.
std::string a11ySelectedOrder(std::int64_t order, const Locale& locale);
// "Enter to paste into Notes. Shift+Enter for plain text. Actions available." Unlike the fragments
// above, this is a complete hint made of sentences, so it is not joined into the label. The app
// name must not be empty, or the first sentence would break off after "into"; where there is no
// app, or the panel only copies, a11yHintCopy is the text to use. The key names are literal parts
// of the row, so a change of these shortcuts has to be made in the row as well.
std::string a11yHintPaste(std::string_view app, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// A read-only view of this family's rows. The name is also the last argument of TAVLO_PANEL_FAMILY
// in the .cpp, so the two spellings have to change together. The span does not own the rows; a
// caller can walk them but not alter them. The key prefix does not tell which table holds a row:
// panel.area.today is in this one, while panel.area.bestMatch is in footer(), so code that looks
// for all panel.area rows has to go through both.
std::span<const PanelString> emptyStatesAndChips();
} // namespace PanelStringTables
} // namespace tavlo
