// Texts of the Lifts, the editors that rise over the panel: titles, header context, column
// headers, status lines, prompts and buttons of the Preview, Edit, Transform, Merge and Split
// Lifts, the Info Lift's filter-by-app button, the label of the row of shape chips and the names of
// the nine merge separators. Here too stands countOf, the shared text of a position and a total.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_LIFT_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(sepNewLine, "panel.sep.newLine", "New Line", "Name of the merge separator that puts each clip on a line of its own; also in the Split Lift's separator row.") \
    TEXT(sepBlankLine, "panel.sep.blankLine", "Blank Line", "Name of the merge separator that puts an empty line between clips; also in the Split Lift's separator row.") \
    TEXT(sepComma, "panel.sep.comma", "Comma", "Name of the merge separator that puts a comma between clips; also in the Split Lift's separator row.") \
    TEXT(sepSpace, "panel.sep.space", "Space", "Name of the merge separator that puts a space between clips.") \
    TEXT(sepTab, "panel.sep.tab", "Tab", "Name of the merge separator that puts a tab between clips; also in the Split Lift's separator row.") \
    TEXT(sepBullets, "panel.sep.bullets", "Bulleted List", "Name of the merge separator that makes a bulleted list of the clips.") \
    TEXT(sepNumbers, "panel.sep.numbers", "Numbered List", "Name of the merge separator that makes a numbered list of the clips.") \
    TEXT(sepTableRow, "panel.sep.tableRow", "Markdown Table Row", "Name of the merge separator that makes the clips the cells of one Markdown table row.") \
    TEXT(sepJsonArray, "panel.sep.jsonArray", "JSON Array", "Name of the merge separator that makes a JSON array of the clips.") \
    COUNTED(liftMergeTitle, "panel.lift.mergeTitle", "Merge %lld clip", "Merge %lld clips", "Title of the Merge Lift. The argument is the number of clips merged.") \
    TEXT(liftSplitTitle, "panel.lift.splitTitle", "Split into Queue", "Title of the Split Lift.") \
    OWN(liftTransformTitle, "panel.lift.transformTitle", "Transform: %@", "Title of the Transform Lift. The argument names what is applied.") \
    TEXT(liftEdited, "panel.lift.edited", "Edited", "Added to a Lift's title while changes are unsaved.") \
    OWN(liftWordCount, "panel.lift.wordCount", "%@ · %@", "Edit Lift header: the number of words, then of characters, of the text being edited, each already written.") \
    COUNTED(liftWords, "panel.lift.words", "%lld word", "%lld words", "Edit Lift header: the number of words of the text being edited.") \
    COUNTED(liftCharacters, "panel.lift.characters", "%lld character", "%lld characters", "Edit Lift header: the number of characters of the text being edited.") \
    TEXT(liftEditing, "panel.lift.editing", "Editing", "Status in the Edit Lift's footer.") \
    TEXT(liftDiscardQuestion, "panel.lift.discardQuestion", "Discard changes?", "Question asked inside the Edit Lift before changes are thrown away.") \
    OWN(liftPaging, "panel.lift.paging", "%lld of %lld", "Footer status of a Lift over several clips: the clip shown, then how many there are.") \
    TEXT(liftSplitOn, "panel.lift.splitOn", "Split on", "Label of the Split Lift's separator row.") \
    TEXT(liftBefore, "panel.lift.before", "Before", "Transform Lift header of the column with the text as it is.") \
    TEXT(liftAfter, "panel.lift.after", "After", "Transform Lift header of the column with the transformed text.") \
    TEXT(liftTransformNoChange, "panel.lift.transformNoChange", "No changes", "Transform Lift status when the transforms leave the text as it was.") \
    OWN(liftTransformFirstOf, "panel.lift.transformFirstOf", "Showing 1 of %lld", "Transform Lift footer with several clips selected, of which the first is shown. The argument is the number selected.") \
    TEXT(liftTransformUnavailable, "panel.lift.transformUnavailable", "These transforms do not apply to this clip.", "Transform Lift text when the clip has no text the transforms apply to.") \
    TEXT(liftClose, "panel.lift.close", "Close", "Close button of a Lift.") \
    TEXT(liftPaste, "panel.lift.paste", "Paste", "Main button of a Lift.") \
    TEXT(liftCopy, "panel.lift.copy", "Copy", "Lift button that copies.") \
    TEXT(liftEdit, "panel.lift.edit", "Edit", "Preview Lift button.") \
    TEXT(liftPin, "panel.lift.pin", "Pin", "Preview Lift button.") \
    TEXT(liftPinboard, "panel.lift.pinboard", "Pinboard", "Preview Lift button that adds the clip to a pinboard.") \
    TEXT(liftInfo, "panel.lift.info", "Info", "Preview Lift button.") \
    TEXT(liftDiscard, "panel.lift.discard", "Discard", "Edit Lift button.") \
    TEXT(liftSave, "panel.lift.save", "Save", "Edit Lift button.") \
    TEXT(liftDone, "panel.lift.done", "Done", "Edit Lift button.") \
    TEXT(liftSaveAndPaste, "panel.lift.saveAndPaste", "Save and Paste", "Edit Lift button.") \
    TEXT(findField, "panel.find.field", "Find", "Placeholder and screen-reader name of the Edit Lift find bar's search field.") \
    TEXT(findReplaceField, "panel.find.replaceField", "Replace", "Placeholder and screen-reader name of the find bar's replacement field.") \
    TEXT(findPrevious, "panel.find.previous", "Previous", "Tooltip and screen-reader name of the find bar's button that selects the previous match.") \
    TEXT(findNext, "panel.find.next", "Next", "Tooltip and screen-reader name of the find bar's button that selects the next match.") \
    TEXT(findDone, "panel.find.done", "Done", "Find bar button that closes the bar.") \
    TEXT(findReplace, "panel.find.replace", "Replace", "Find bar button that replaces the selected match.") \
    TEXT(findReplaceAll, "panel.find.replaceAll", "Replace All", "Find bar button that replaces every match.") \
    TEXT(findNoMatches, "panel.find.noMatches", "No matches", "Find bar count when the text holds nothing that is searched for.") \
    OWN(findPosition, "panel.find.position", "%lld of %lld", "Find bar count: the selected match, then how many matches there are.") \
    TEXT(liftReverse, "panel.lift.reverse", "Reverse", "Merge Lift button that reverses the order of the clips.") \
    TEXT(liftQueueInstead, "panel.lift.queueInstead", "Queue Instead", "Merge Lift button that puts the clips in the paste queue instead.") \
    TEXT(liftSaveAsClip, "panel.lift.saveAsClip", "Save as Clip", "Merge Lift button.") \
    TEXT(liftSaveAsClips, "panel.lift.saveAsClips", "Save as Clips", "Split Lift button.") \
    TEXT(liftLoadQueue, "panel.lift.loadQueue", "Load Queue", "Main button of the Split Lift.") \
    TEXT(liftTransformAdd, "panel.lift.transformAdd", "Add", "Transform Lift header button that adds another transform.") \
    TEXT(liftSaveAsNewClip, "panel.lift.saveAsNewClip", "Save as New Clip", "Transform Lift button: saves the result as a new clip and leaves the clip itself unchanged.") \
    TEXT(shapeRow, "panel.shape.row", "Shapes", "Screen-reader label of the row of paste shape chips.") \
    OWN(a11yDiffRemoved, "panel.a11y.diffRemoved", "removed: %@", "Spoken in place of a piece of text the transforms take out. The argument is that piece.") \
    OWN(a11yDiffInserted, "panel.a11y.diffInserted", "added: %@", "Spoken in place of a piece of text the transforms put in. The argument is that piece.") \
    OWN(infoClipsFromApp, "panel.info.clipsFromApp", "Clips from %@", "Info Lift footer button that shows only the clips of the clip's source app. The argument is that app's name.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Declares one accessor for each TEXT entry, called with just a locale, as sepComma(locale). The
// three skipped kinds get nothing here: OWN and COUNTED texts take arguments that the list cannot
// express, so a new one needs a declaration below and a definition in the .cpp file. liftWords and
// liftCharacters have neither, since only liftWordCount uses their rows. When editing the list,
// keep a backslash at the end of every line but the last, and put no line comment inside it, as
// that would swallow the entries after it.
TAVLO_PANEL_LIFT_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// "Merge 1 clip", "Merge 3 clips".
std::string liftMergeTitle(std::int64_t count, const Locale& locale);
// "Transform: Uppercase" for the name "Uppercase". The name is put in as passed, so it should
// already be in the language of `locale`; an empty name leaves the English title ending after the
// colon and space.
std::string liftTransformTitle(std::string_view name, const Locale& locale);
// "120 words · 614 characters", one form for every count.
std::string liftWordCount(std::int64_t words, std::int64_t characters, const Locale& locale);
// "2 of 5", through countOf.
std::string liftPaging(std::int64_t position, std::int64_t total, const Locale& locale);
// "2 of 5", the find bar's selected match among all, through countOf.
std::string findPosition(std::int64_t position, std::int64_t total, const Locale& locale);
// "Showing 1 of 4", one form for every count.
std::string liftTransformFirstOf(std::int64_t count, const Locale& locale);
// "Clips from Notes" for the app name "Notes". The name is not translated or altered on the way
// in, so pass the one the user knows the app by.
std::string infoClipsFromApp(std::string_view appName, const Locale& locale);
// "removed: old" for the piece "old". This is what a screen reader says, so the words carry what
// would otherwise have to be seen. The whole piece is spoken, however long it is.
std::string a11yDiffRemoved(std::string_view text, const Locale& locale);
// "added: new" for the piece "new", the counterpart of a11yDiffRemoved. Each call describes a
// single piece: a change from "old" to "new" takes one call of each, and the order in which they
// are spoken is up to the caller.
std::string a11yDiffInserted(std::string_view text, const Locale& locale);

// The text of `key` whose English is the first count, " of " and the second, resolved anew in the
// default table with the caller's comment. Serves the accessors of such keys.
std::string countOf(std::int64_t first, std::int64_t second, const Locale& locale, std::string_view key, std::string_view comment);

} // namespace PanelUIStrings

namespace PanelStringTables {
// The family's rows as data, for code that goes through the texts as a set and does not ask for a
// single one. It stands in a namespace of its own, apart from the accessors that views call. A
// span does not own what it points to, and its elements are const here, so callers can read the
// rows but not change them. Its name is the last argument of TAVLO_PANEL_FAMILY in the .cpp file;
// the two have to agree.
std::span<const PanelString> lifts();
} // namespace PanelStringTables
} // namespace tavlo
