// Names of the paste shapes and the content kinds (one key per case, in the order of the cases;
// `filePath` is "panel.kind.path"), the Paste As submenu, and the texts around them: the Info Lift,
// the Merge and Split Lifts' columns, a row's screen-reader actions and the announcement of a shape
// change, the merged drag's badge, the reason given to the authentication prompt before a sensitive clip is revealed, the
// overlay rows that create a tag or pinboard, the footer's counts and the card time of a fresh clip.
// Views pick the accessor of the value they show; `shapeName` serves the spoken shape change.
#pragma once

#include "TavloDomain/PasteShape.h"
#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_SHAPE_AND_INFO_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(shapeOriginal, "panel.shape.original", "Original", "Name of the paste shape that pastes the clip as it was copied.") \
    TEXT(shapePlainText, "panel.shape.plainText", "Plain Text", "Name of the paste shape that pastes plain text.") \
    TEXT(shapeMarkdown, "panel.shape.markdown", "Markdown", "Name of the paste shape that pastes Markdown.") \
    TEXT(shapeHtml, "panel.shape.html", "HTML", "Name of the paste shape that pastes HTML.") \
    TEXT(shapeCodeBlock, "panel.shape.codeBlock", "Code Block", "Name of the paste shape that pastes a fenced code block.") \
    TEXT(shapeQuote, "panel.shape.quote", "Quote", "Name of the paste shape that pastes a quotation.") \
    TEXT(shapeTitledLink, "panel.shape.titledLink", "Titled Link", "Name of the paste shape that pastes a link with its title.") \
    TEXT(shapeFile, "panel.shape.file", "File", "Name of the paste shape that pastes the content as a file.") \
    TEXT(dragMerged, "panel.drag.merged", "Merged", "Drag image badge: Shift drags the selected clips as one merged text.") \
    TEXT(actionPasteAs, "panel.action.pasteAs", "Paste As", "Submenu of the clip menu that lists the paste shapes.") \
    TEXT(a11yMark, "panel.a11y.mark", "Mark for Selection", "Screen-reader action of a clip row.") \
    TEXT(a11yMoveUp, "panel.a11y.moveUp", "Move Up", "Screen-reader action of a row in a scope whose order the user sets.") \
    TEXT(a11yMoveDown, "panel.a11y.moveDown", "Move Down", "Screen-reader action of a row in a scope whose order the user sets.") \
    OWN(a11yShape, "panel.a11y.shape", "Shape: %@", "Screen-reader announcement after the paste shape changed. The argument is the new shape's name.") \
    TEXT(lockRevealReason, "panel.lock.revealReason", "reveal a sensitive clip", "Reason shown in the system's authentication prompt before a sensitive clip is revealed; the prompt puts its own words in front, so it starts in lower case and has no full stop.") \
    COUNTED(statusTextDeleted, "panel.statusText.deleted", "Deleted %lld clip", "Deleted %lld clips", "Footer status after clips were deleted. The argument is their number.") \
    OWN(tagsCreate, "panel.tags.create", "Create tag “%@”", "Row of the tags overlay that creates a tag. The argument is the name typed.") \
    OWN(boardsCreate, "panel.boards.create", "Create pinboard “%@”", "Row of the Add to Pinboard overlay that creates a pinboard. The argument is the name typed.") \
    TEXT(kindText, "panel.kind.text", "Text", "Name of the content kind of plain text, in the kind chips and the filter tray.") \
    TEXT(kindRichText, "panel.kind.richText", "Rich Text", "Name of the content kind of styled text, in the kind chips and the filter tray.") \
    TEXT(kindLink, "panel.kind.link", "Link", "Name of the content kind of links, in the kind chips and the filter tray.") \
    TEXT(kindEmail, "panel.kind.email", "Email", "Name of the content kind of email addresses, in the kind chips and the filter tray.") \
    TEXT(kindPhone, "panel.kind.phone", "Phone", "Name of the content kind of phone numbers, in the kind chips and the filter tray.") \
    TEXT(kindAddress, "panel.kind.address", "Address", "Name of the content kind of postal addresses, in the kind chips and the filter tray.") \
    TEXT(kindDate, "panel.kind.date", "Date", "Name of the content kind of dates, in the kind chips and the filter tray.") \
    TEXT(kindColor, "panel.kind.color", "Color", "Name of the content kind of colours, in the kind chips and the filter tray.") \
    TEXT(kindCode, "panel.kind.code", "Code", "Name of the content kind of source code, in the kind chips and the filter tray.") \
    TEXT(kindJson, "panel.kind.json", "JSON", "Name of the content kind of JSON, in the kind chips and the filter tray.") \
    TEXT(kindPath, "panel.kind.path", "Path", "Name of the content kind of file paths, in the kind chips and the filter tray.") \
    TEXT(kindImage, "panel.kind.image", "Image", "Name of the content kind of images, in the kind chips and the filter tray.") \
    TEXT(kindFile, "panel.kind.file", "File", "Name of the content kind of files, in the kind chips and the filter tray.") \
    TEXT(kindPdf, "panel.kind.pdf", "PDF", "Name of the content kind of PDF documents, in the kind chips and the filter tray.") \
    TEXT(kindOther, "panel.kind.other", "Other", "Name of the content kind of anything else, in the kind chips and the filter tray.") \
    TEXT(kindEmoji, "panel.kind.emoji", "Emoji", "Name of the content kind of emoji, in the kind chips and the filter tray.") \
    COUNTED(footerResults, "panel.footer.results", "%lld result", "%lld results", "Number of results in the footer while a search runs.") \
    TEXT(timeNow, "panel.time.now", "now", "Time on a card whose clip was copied a few seconds ago.") \
    TEXT(infoOrigin, "panel.info.origin", "Origin", "Heading of the Info Lift's section on where the clip came from.") \
    TEXT(infoFromDevice, "panel.info.fromDevice", "From another device", "Origin of a clip that came from another device.") \
    TEXT(infoAddress, "panel.info.address", "Address", "Info Lift label of the web address the clip came from.") \
    TEXT(infoDocument, "panel.info.document", "Document", "Info Lift label of the document the clip came from.") \
    COUNTED(infoTimes, "panel.info.times", "%lld time", "%lld times", "Info Lift: how often the clip was copied. The argument is that number.") \
    TEXT(infoSize, "panel.info.size", "Size", "Info Lift label of the clip's size.") \
    TEXT(infoDetails, "panel.info.details", "Details", "Heading of the Info Lift's section with the title, note, tags and pinboards.") \
    TEXT(infoTitle, "panel.info.title", "Title", "Info Lift label of the title field.") \
    TEXT(infoTitlePlaceholder, "panel.info.titlePlaceholder", "Add a title", "Placeholder of the Info Lift's empty title field.") \
    TEXT(infoNote, "panel.info.note", "Note", "Info Lift label of the note field.") \
    TEXT(infoTags, "panel.info.tags", "Tags", "Info Lift label of the tags field.") \
    TEXT(infoOn, "panel.info.on", "On", "Info Lift label before the pinboards that hold the clip.") \
    TEXT(infoChange, "panel.info.change", "Change", "Info Lift button that opens Add to Pinboard.") \
    TEXT(liftNotePlaceholder, "panel.lift.notePlaceholder", "Add a note", "Placeholder of the empty note field.") \
    TEXT(liftParts, "panel.lift.parts", "Parts", "Header of the parts column in the Merge and Split Lifts.") \
    TEXT(liftResult, "panel.lift.result", "Preview", "Header of the Merge Lift's result column.") \
    TEXT(liftSeparator, "panel.lift.separator", "Separator", "Label of the Merge Lift's separator row.") \
    TEXT(liftWaiting, "panel.lift.waiting", "Select more clips to merge", "Hint of the Merge Lift while it holds a single clip.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Each TEXT row becomes one declaration, so the timeNow row turns into `std::string timeNow(const
// Locale& locale);`. The OWN and COUNTED slots are skipped because those accessors take more than
// a locale; they are declared by hand below and defined in the family's source. These declarations
// must be visible before the source expands the same list: its rows take the address of each
// generated accessor, and its qualified definitions can only define what is already declared. A
// new TEXT row therefore needs no other edit, while a new OWN or COUNTED row needs a declaration
// and a definition.
TAVLO_PANEL_SHAPE_AND_INFO_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// The paste shape's name: "Original", "Plain Text", ...
std::string shapeName(PasteShape shape, const Locale& locale);
// "Shape: Markdown"; the shape's name comes from the shape texts above.
std::string a11yShape(std::string_view shapeName, const Locale& locale);
// "Deleted 1 clip", "Deleted 3 clips".
std::string statusTextDeleted(std::int64_t count, const Locale& locale);
// "Create tag “work”".
std::string tagsCreate(std::string_view name, const Locale& locale);
// "Create pinboard “Travel”".
std::string boardsCreate(std::string_view name, const Locale& locale);
// "1 result", "12 results".
std::string footerResults(std::int64_t count, const Locale& locale);
// "1 time", "4 times".
std::string infoTimes(std::int64_t count, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// Gives every row of the table in the order of the list macro, from shapeOriginal to liftWaiting,
// including the rows whose accessors are written by hand. The span views a constant array in the
// family's source, so it owns nothing and stays valid for the whole run. Code that walks it must
// test `plainAccessor` before calling it: it is null for rows such as a11yShape and footerResults,
// whose accessors need an argument. `choosesByCount()` tells those two apart, since footerResults
// has "%lld result" as its singular form and a11yShape has none.
std::span<const PanelString> shapesAndInfo();
} // namespace PanelStringTables
} // namespace tavlo
