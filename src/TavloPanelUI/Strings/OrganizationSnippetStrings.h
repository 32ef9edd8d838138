// The organization texts of snippets: the snippet editor, placeholder pills and their options, the
// fill-in form, the shortcut recorder with its conflicts, template problems and the names of the
// shortcuts the system keeps for itself.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"
#include "TavloAppCore/SnippetPreview.h"
#include "TavloAppCore/SystemShortcut.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_ORGANIZATION_SNIPPET_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(snippetTitle, "organization.snippet.title", "Snippet", "Title of the snippet editor.") \
    TEXT(snippetNewTitle, "organization.snippet.newTitle", "New Snippet", "Title of the snippet editor for a new snippet.") \
    TEXT(snippetUntitled, "organization.snippet.untitled", "Untitled Snippet", "Placeholder name of a new snippet.") \
    TEXT(snippetBody, "organization.snippet.body", "Snippet text", "Screen-reader label of the snippet text editor.") \
    TEXT(snippetKeyword, "organization.snippet.keyword", "Keyword", "Label of the snippet keyword field.") \
    OWN(snippetKeywordUsed, "organization.snippet.keywordUsed", "%@ is used by %@", "Snippet editor: the keyword is taken. Arguments: the keyword, the other snippet's name.") \
    TEXT(snippetKeywordOneWord, "organization.snippet.keywordOneWord", "A keyword is one word of up to 32 characters.", "Snippet editor: the keyword has a space or is too long.") \
    TEXT(snippetKeywordNote, "organization.snippet.keywordNote", "Keyword works in Tavlo’s search. Typing it in other apps comes in a later version.", "Note in the snippet editor footer.") \
    TEXT(snippetInsert, "organization.snippet.insert", "Insert:", "Label before the placeholder buttons.") \
    TEXT(snippetFormat, "organization.snippet.format", "Format", "Snippet editor: label of the Plain / Rich switch.") \
    TEXT(snippetFormatPlain, "organization.snippet.formatPlain", "Plain Text", "Snippet editor format: pastes plain text.") \
    TEXT(snippetFormatRich, "organization.snippet.formatRich", "Rich Text", "Snippet editor format: pastes with its formatting.") \
    TEXT(snippetRichResets, "organization.snippet.richResets", "Editing the text resets its formatting to the standard font.", "Snippet editor note when a rich snippet's text changed.") \
    TEXT(snippetPinboards, "organization.snippet.pinboards", "Pinboards", "Snippet editor: label of the menu choosing the pinboards the snippet is on.") \
    TEXT(snippetTags, "organization.snippet.tags", "Tags", "Snippet editor: label of the menu choosing the snippet's tags.") \
    TEXT(snippetOrganizeNone, "organization.snippet.organizeNone", "None", "Snippet editor: the Pinboards or Tags menu when the snippet has none.") \
    TEXT(snippetNoPinboards, "organization.snippet.noPinboards", "No pinboards yet", "Snippet editor Pinboards menu: disabled item when no user pinboard exists.") \
    TEXT(snippetNewTag, "organization.snippet.newTag", "New Tag…", "Snippet editor Tags menu: creates a tag and puts it on the snippet.") \
    TEXT(snippetTagName, "organization.snippet.tagName", "Tag name", "Snippet editor: placeholder of the new tag's name field.") \
    TEXT(snippetAddTag, "organization.snippet.addTag", "Add", "Snippet editor: button that creates the typed tag.") \
    TEXT(snippetShortcutNote, "organization.snippet.shortcutNote", "Pastes this snippet from any app.", "Tooltip of the snippet editor's shortcut recorder.") \
    COUNTED(snippetFields, "organization.snippet.fields", "Asks for %lld field when used", "Asks for %lld fields when used", "Snippet editor footer: how many Fill In fields the template has. Plural.") \
    TEXT(snippetSave, "organization.snippet.save", "Save Snippet", "Primary button of the snippet editor.") \
    TEXT(snippetSaveFailed, "organization.snippet.saveFailed", "The snippet couldn’t be saved. Check its placeholders.", "Snippet editor: the store or the template parser refused the snippet.") \
    TEXT(snippetDiscardQuestion, "organization.snippet.discardQuestion", "Discard changes?", "Asked when closing an edited editor.") \
    TEXT(snippetDiscard, "organization.snippet.discard", "Discard", "Button: throw away the changes.") \
    TEXT(placeholderDate, "organization.placeholder.date", "Date", "Snippet placeholder: today's date.") \
    TEXT(placeholderTime, "organization.placeholder.time", "Time", "Snippet placeholder: the current time.") \
    TEXT(placeholderDateTime, "organization.placeholder.dateTime", "Date and Time", "Snippet placeholder.") \
    TEXT(placeholderClipboard, "organization.placeholder.clipboard", "Clipboard", "Snippet placeholder: the current clipboard.") \
    TEXT(placeholderClip, "organization.placeholder.clip", "Clip", "Snippet placeholder: a recent clip by position.") \
    OWN(placeholderClipNumber, "organization.placeholder.clipNumber", "Clip %lld", "Snippet placeholder pill: the nth newest clip, e.g. Clip 2.") \
    TEXT(placeholderCursor, "organization.placeholder.cursor", "Cursor", "Snippet placeholder: where the caret ends.") \
    TEXT(placeholderInput, "organization.placeholder.input", "Input…", "Insert bar button: a field filled in before pasting.") \
    TEXT(placeholderChoice, "organization.placeholder.choice", "Choice…", "Insert bar button: a choice made before pasting.") \
    TEXT(placeholderSnippet, "organization.placeholder.snippet", "Snippet", "Insert bar menu: another snippet's text.") \
    TEXT(placeholderDateSystem, "organization.placeholder.dateSystem", "System Format", "Date placeholder format menu item.") \
    TEXT(placeholderLabel, "organization.placeholder.label", "Label", "Field label in the input placeholder options.") \
    TEXT(placeholderDefault, "organization.placeholder.default", "Default", "Field label: the value used when left untouched.") \
    TEXT(placeholderOptions, "organization.placeholder.options", "Options, separated by |", "Field label in the choice placeholder options.") \
    TEXT(placeholderFormat, "organization.placeholder.format", "Format", "Field label: the date or time format.") \
    OWN(placeholderAccessibility, "organization.placeholder.accessibility", "%@ placeholder", "Screen-reader label of a placeholder pill. The argument is the placeholder's label.") \
    TEXT(placeholderCursorNote, "organization.placeholder.cursorNote", "Cursor placement works only in plain-text fields.", "Tooltip of the cursor pill.") \
    TEXT(placeholderEdit, "organization.placeholder.edit", "Edit Placeholder", "Title of the placeholder options popover.") \
    TEXT(placeholderInsert, "organization.placeholder.insert", "Insert", "Button: insert the placeholder.") \
    OWN(fillInTitle, "organization.fillIn.title", "Fill In: %@", "Title of the Fill In Lift. Argument: snippet name.") \
    OWN(fillInInto, "organization.fillIn.into", "into %@", "Fill In Lift context: the destination app.") \
    TEXT(fillInProblem, "organization.fillIn.problem", "This snippet has a placeholder Tavlo can’t read.", "Fill In Lift error banner.") \
    TEXT(fillInPreview, "organization.fillIn.preview", "Preview", "Screen-reader label of the Fill In preview.") \
    TEXT(fillInHint, "organization.fillIn.hint", "Tab next field · Shift+Tab previous", "Fill In Lift footer status.") \
    TEXT(fillInPrevious, "organization.fillIn.previous", "Previous answers", "Screen-reader label of the remembered answers row.") \
    TEXT(fillInCopy, "organization.fillIn.copy", "Copy", "Fill In Lift primary button in copy-only mode.") \
    TEXT(fillInPaste, "organization.fillIn.paste", "Paste", "Fill In Lift primary button.") \
    TEXT(shortcutRecord, "organization.shortcut.record", "Record Shortcut", "Shortcut recorder button when nothing is set.") \
    TEXT(shortcutRecording, "organization.shortcut.recording", "Type a shortcut…", "Shortcut recorder while it listens.") \
    TEXT(shortcutRemove, "organization.shortcut.remove", "Remove Shortcut", "Button that clears a shortcut.") \
    TEXT(shortcutNeedsModifier, "organization.shortcut.needsModifier", "Use Ctrl, Alt or Super with a key.", "Shortcut recorder: a single key or Shift-only chord was refused.") \
    OWN(shortcutUsedBy, "organization.shortcut.usedBy", "Used by Tavlo for %@", "Shortcut recorder conflict line. The argument names what already uses the shortcut.") \
    TEXT(shortcutOtherCommand, "organization.shortcut.otherCommand", "another command", "Shortcut recorder conflict: the owner is a Tavlo command, e.g. Used by Tavlo for another command.") \
    TEXT(shortcutUseAnyway, "organization.shortcut.useAnyway", "Use Anyway", "Shortcut recorder: keep a conflicting shortcut.") \
    TEXT(shortcutRecordAnother, "organization.shortcut.recordAnother", "Record Another", "Shortcut recorder: try another shortcut.") \
    OWN(shortcutUsedByMacOS, "organization.shortcut.usedByMacOS", "Used by the system for %@", "Shortcut recorder conflict line: a system shortcut uses it. The argument names it, e.g. the window overview.") \
    OWN(shortcutReservedByMacOS, "organization.shortcut.reservedByMacOS", "The system always uses this for %@.", "Shortcut recorder refusal: a system shortcut that never reaches Tavlo. The argument names it.") \
    CASE(snippetProblemUnknown, problemText, "organization.snippet.problem.unknown", "“%@” is not a placeholder. Type {{ for a brace.", "Snippet editor: an unknown placeholder name.") \
    CASE(snippetProblemDateOffset, problemText, "organization.snippet.problem.dateOffset", "“%@” is not a date offset, e.g. +3d or -1w.", "Snippet editor: a date or time placeholder has a bad offset.") \
    CASE(snippetProblemArgument, problemText, "organization.snippet.problem.argument", "“%@” is missing a name or options.", "Snippet editor: a placeholder's options are malformed.") \
    CASE(snippetProblemUnknownSnippet, problemText, "organization.snippet.problem.unknownSnippet", "No snippet is named “%@”.", "Snippet editor: {snippet:Name} names no snippet (or this snippet itself).") \
    CASE(snippetProblemCycle, problemText, "organization.snippet.problem.cycle", "“%@” would include itself.", "Snippet editor: nested snippets form a loop.") \
    CASE(snippetProblemDepth, problemText, "organization.snippet.problem.depth", "“%@” nests snippets more than 3 levels deep.", "Snippet editor: nested snippets go too deep.") \
    CASE(snippetProblemNested, problemText, "organization.snippet.problem.nested", "The snippet “%@” has a placeholder Tavlo can’t read.", "Snippet editor: an included snippet has its own error.") \
    CASE(snippetProblemUnclosed, problemText, "organization.snippet.problem.unclosed", "A placeholder is not closed with }.", "Snippet editor: the template has a { without its }.") \
    CASE(systemWindowSwitcher, systemShortcutName, "organization.system.windowSwitcher", "switching windows", "System shortcut owner.") \
    CASE(systemCloseWindow, systemShortcutName, "organization.system.closeWindow", "closing the window in front", "System shortcut.") \
    CASE(systemLockScreen, systemShortcutName, "organization.system.lockScreen", "locking the screen", "System shortcut.") \
    CASE(systemScreenshot, systemShortcutName, "organization.system.screenshot", "screenshots", "System shortcut.") \
    CASE(systemLogOut, systemShortcutName, "organization.system.logOut", "logging out", "System shortcut.") \
    CASE(systemTerminal, systemShortcutName, "organization.system.terminal", "opening a terminal", "System shortcut.") \
    CASE(systemTextConsole, systemShortcutName, "organization.system.textConsole", "switching to a text console", "System shortcut.") \
    CASE(systemOverview, systemShortcutName, "organization.system.overview", "the overview or the applications menu", "System shortcut.") \
    CASE(systemInputSource, systemShortcutName, "organization.system.inputSource", "switching the keyboard layout", "System shortcut.") \
    CASE(systemRunCommand, systemShortcutName, "organization.system.runCommand", "running a command", "System shortcut.") \
    CASE(systemWindowMenu, systemShortcutName, "organization.system.windowMenu", "the window menu or the launcher", "System shortcut.") \
    CASE(systemApplicationMenu, systemShortcutName, "organization.system.applicationMenu", "the applications menu", "System shortcut.") \
    CASE(systemApplicationSwitcher, systemShortcutName, "organization.system.applicationSwitcher", "switching between applications", "System shortcut.") \
    CASE(systemCycleWindows, systemShortcutName, "organization.system.cycleWindows", "cycling through windows", "System shortcut.") \
    CASE(systemMoveResizeWindow, systemShortcutName, "organization.system.moveResizeWindow", "moving, resizing or maximising the window", "System shortcut.") \
    CASE(systemTileWindow, systemShortcutName, "organization.system.tileWindow", "tiling or maximising the window", "System shortcut.") \
    CASE(systemMinimizeWindow, systemShortcutName, "organization.system.minimizeWindow", "minimising the window", "System shortcut.") \
    CASE(systemShowDesktop, systemShortcutName, "organization.system.showDesktop", "showing the desktop", "System shortcut.") \
    CASE(systemSwitchWorkspace, systemShortcutName, "organization.system.switchWorkspace", "switching workspaces", "System shortcut.") \
    CASE(systemMoveToWorkspace, systemShortcutName, "organization.system.moveToWorkspace", "moving the window to another workspace", "System shortcut.") \
    CASE(systemOpenDockItem, systemShortcutName, "organization.system.openDockItem", "opening an application from the dock", "System shortcut.") \
    CASE(systemShowApplications, systemShortcutName, "organization.system.showApplications", "the overview or all applications", "System shortcut.") \
    CASE(systemNotifications, systemShortcutName, "organization.system.notifications", "the notification list", "System shortcut.") \
    CASE(systemDisplays, systemShortcutName, "organization.system.displays", "switching displays", "System shortcut.") \
    CASE(systemHomeFolder, systemShortcutName, "organization.system.homeFolder", "opening the home folder", "System shortcut.")
// clang-format on

namespace tavlo {
namespace OrganizationStrings {

// Expands the list above into declarations for its TEXT rows alone; the other three kinds are
// skipped here because their accessors need parameters that a plain text lacks. OWN rows carry
// arguments, the COUNTED row has a singular and a plural English text, and CASE rows name the
// accessor they share as their second entry. A new OWN or COUNTED row therefore needs a
// declaration below and a definition in the .cpp file, while a new CASE row needs a pointer in the
// array its accessor indexes.
TAVLO_ORGANIZATION_SNIPPET_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string snippetKeywordUsed(std::string_view keyword, std::string_view snippetName, const Locale& locale);
// Chooses between the row's two English texts by the count: 1 gives "Asks for 1 field when used"
// and 3 gives "Asks for 3 fields when used". Both forms hold %lld, which matches the 64-bit count.
// The row has no separate text for zero, so a caller that wants no line for a template without
// fields has to leave out the call itself.
std::string snippetFields(std::int64_t fieldCount, const Locale& locale);
// The position goes into the text unchanged, so 2 reads "Clip 2". The row describes it as the nth
// newest clip, which means counting from 1: a caller that holds a zero-based index must add one
// first, or the newest clip would read "Clip 0". The number isn't checked against how many clips
// exist. For the general name without a number there is placeholderClip.
std::string placeholderClipNumber(std::int64_t position, const Locale& locale);
// The label is inserted as it is given and isn't looked up here, so it should already be in the
// language of the same locale. Passing the result of placeholderDate gives "Date placeholder" in
// English, and passing "Clip 2" from placeholderClipNumber gives "Clip 2 placeholder". Mixing
// locales between the two calls would leave a label in one language inside a phrase in another.
std::string placeholderAccessibility(std::string_view label, const Locale& locale);
std::string fillInTitle(std::string_view snippetName, const Locale& locale);
// Takes the name of the destination app as the user should read it; nothing here turns an
// identifier into a name. "Editor" gives "into Editor". The English text starts in lower case
// because it is a fragment shown as context beside the title, not a sentence of its own, and a
// changed default should keep that form.
std::string fillInInto(std::string_view appName, const Locale& locale);
// The owner is placed after "for" in the English line, so it has to read well there. When no
// better name is at hand, shortcutOtherCommand supplies "another command", which is worded for
// this slot and should be fetched with the same locale. The line is for conflicts inside the app;
// those with the system have the two accessors that follow.
std::string shortcutUsedBy(std::string_view owner, const Locale& locale);
// Expects a phrase that can follow "for", which is how the names from systemShortcutName are
// worded: "locking the screen" gives "Used by the system for locking the screen". Despite the
// accessor's name, the English text speaks only of "the system". This is the milder of the two
// system messages, for a conflict the recorder reports; shortcutReservedByMacOS is for a chord it
// refuses. Fetch the name and the line with the same locale.
std::string shortcutUsedByMacOS(std::string_view shortcutName, const Locale& locale);
// Takes the same kind of phrase as shortcutUsedByMacOS but builds a whole sentence: "logging out"
// gives "The system always uses this for logging out." The full stop belongs to this text, so the
// phrase passed in must not end with one. Its row describes a shortcut that never reaches the app,
// which is why the wording leaves no choice, unlike a conflict that may be kept with
// shortcutUseAnyway.
std::string shortcutReservedByMacOS(std::string_view shortcutName, const Locale& locale);
// The message of a template problem; `other` reads as fillInProblem.
std::string problemText(const SnippetPreview::Problem& problem, const Locale& locale);
// Returns a fragment such as "screenshots" or "closing the window in front", in lower case and
// without a full stop, because it is meant to go into shortcutUsedByMacOS or
// shortcutReservedByMacOS. Capitalising a default here would put a capital in the middle of both
// lines. The value of the enumeration is used directly as an index into the 25 pointers of
// shortcutRows, so the argument must be one of the declared cases. A new system shortcut needs a
// CASE row in the list above and a pointer at the matching position in that array.
std::string systemShortcutName(SystemShortcut shortcut, const Locale& locale);

} // namespace OrganizationStrings

namespace PanelStringTables {
// Hands out the rows of this header's list as a view that owns nothing, so callers read them in
// place and don't free them. The name has to match the one given to TAVLO_STRING_FAMILY in the
// .cpp file. These rows are one part of the organization table, which the pinboard and rule texts
// also belong to, so a new key must be unique across all of them and not just within this list.
// The keys here all begin with "organization.", the prefix that the accessors leave out.
std::span<const PanelString> organizationSnippets();
} // namespace PanelStringTables
} // namespace tavlo
