// The organization texts of the smart-rule editor: titles, the sentence around All / Any, fields,
// operators, units, value placeholders, validation and the live count; and the names of content
// kinds and of detected details, the latter read after "has".
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/FacetKind.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_ORGANIZATION_RULE_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(rulesTitle, "organization.rules.title", "Smart Pinboard", "Title of the smart pinboard rule editor.") \
    TEXT(rulesNewTitle, "organization.rules.newTitle", "New Smart Pinboard", "Title of the rule editor for a new board.") \
    TEXT(rulesSaveSearchTitle, "organization.rules.saveSearchTitle", "Save as Smart Pinboard", "Title of the rule editor opened from a search (Ctrl+S).") \
    TEXT(rulesUntitled, "organization.rules.untitled", "Untitled Smart Pinboard", "Placeholder name of a new smart pinboard.") \
    TEXT(rulesInclude, "organization.rules.include", "Include clips that match", "Rule editor sentence before the All / Any pop-up.") \
    TEXT(rulesAll, "organization.rules.all", "All", "Rule editor: clips must match every rule.") \
    TEXT(rulesAny, "organization.rules.any", "Any", "Rule editor: clips must match at least one rule.") \
    TEXT(rulesOfThese, "organization.rules.ofThese", "of these rules:", "Rule editor sentence after the All / Any pop-up.") \
    TEXT(rulesAdd, "organization.rules.add", "Add Rule", "Rule editor ⊕ button.") \
    TEXT(rulesRemove, "organization.rules.remove", "Remove Rule", "Rule editor ⊖ button.") \
    OWN(rulesRow, "organization.rules.row", "Rule %lld", "Screen-reader label of a rule row.") \
    TEXT(rulesChoose, "organization.rules.choose", "Choose…", "Rule value pop-up with nothing chosen yet.") \
    TEXT(rulesCustom, "organization.rules.custom", "Custom rule, kept as it is", "Rule editor row for a nested rule the editor cannot show; it is saved unchanged.") \
    TEXT(rulesNeedsRule, "organization.rules.needsRule", "Add at least one complete rule.", "Rule editor validation line.") \
    TEXT(rulesIncomplete, "organization.rules.incomplete", "Choose a value for every rule.", "Rule editor validation line.") \
    COUNTED(rulesMatchCount, "organization.rules.matchCount", "Preview: %lld clip matches", "Preview: %lld clips match", "Rule editor footer: how many clips the rules match now. Plural.") \
    TEXT(rulesCounting, "organization.rules.counting", "Counting…", "Rule editor footer while the match count loads.") \
    TEXT(rulesFieldType, "organization.rules.field.type", "Type", "Rule field.") \
    TEXT(rulesFieldHas, "organization.rules.field.has", "Contains", "Rule field: a detected detail such as a link or JSON.") \
    TEXT(rulesFieldApp, "organization.rules.field.app", "App", "Rule field.") \
    TEXT(rulesFieldText, "organization.rules.field.text", "Text", "Rule field.") \
    TEXT(rulesFieldCopied, "organization.rules.field.copied", "Copied", "Rule field: when the clip was copied.") \
    TEXT(rulesFieldTag, "organization.rules.field.tag", "Tag", "Rule field.") \
    TEXT(rulesFieldPinned, "organization.rules.field.pinned", "Pinned", "Rule field: whether the clip is pinned.") \
    TEXT(rulesFieldLocked, "organization.rules.field.locked", "Locked", "Rule field: whether the clip is locked.") \
    TEXT(rulesFieldEdited, "organization.rules.field.edited", "Edited", "Rule field: whether the clip's content was edited.") \
    TEXT(rulesFieldPinboard, "organization.rules.field.pinboard", "Pinboard", "Rule field: the clip is on a pinboard.") \
    TEXT(rulesFieldTitle, "organization.rules.field.title", "Title", "Rule field: the clip's custom title.") \
    TEXT(rulesFieldNote, "organization.rules.field.note", "Note", "Rule field: the clip's note.") \
    TEXT(rulesFieldSize, "organization.rules.field.size", "Size", "Rule field: how large the clip is.") \
    TEXT(rulesFieldOrigin, "organization.rules.field.origin", "Origin", "Rule field: the web address the clip was copied from, for example a domain.") \
    TEXT(rulesFieldDate, "organization.rules.field.date", "Date copied", "Rule field: the date the clip was copied.") \
    TEXT(rulesFieldRegex, "organization.rules.field.regex", "Text (regex)", "Rule field: the clip's text, title or note matched against a regular expression.") \
    TEXT(rulesOpIs, "organization.rules.op.is", "is", "Rule operator.") \
    TEXT(rulesOpIsNot, "organization.rules.op.isNot", "is not", "Rule operator.") \
    TEXT(rulesOpContains, "organization.rules.op.contains", "contains", "Rule operator for text.") \
    TEXT(rulesOpNotContains, "organization.rules.op.notContains", "does not contain", "Rule operator for text.") \
    TEXT(rulesOpInLast, "organization.rules.op.inLast", "in the last", "Rule operator for the copy date.") \
    TEXT(rulesOpNotInLast, "organization.rules.op.notInLast", "not in the last", "Rule operator for the copy date: older than.") \
    TEXT(rulesOpHas, "organization.rules.op.has", "has", "Rule operator: the clip contains a detail.") \
    TEXT(rulesOpHasNot, "organization.rules.op.hasNot", "does not have", "Rule operator: the clip lacks a detail.") \
    TEXT(rulesOpLargerThan, "organization.rules.op.largerThan", "is larger than", "Rule operator of the Size field.") \
    TEXT(rulesOpSmallerThan, "organization.rules.op.smallerThan", "is smaller than", "Rule operator of the Size field.") \
    TEXT(rulesOpMatches, "organization.rules.op.matches", "matches", "Rule operator for a regular expression.") \
    TEXT(rulesOpNotMatches, "organization.rules.op.notMatches", "does not match", "Rule operator for a regular expression.") \
    TEXT(rulesOpOnOrAfter, "organization.rules.op.onOrAfter", "is on or after", "Rule operator for the copy date.") \
    TEXT(rulesOpBefore, "organization.rules.op.before", "is before", "Rule operator for the copy date.") \
    TEXT(rulesUnitMinutes, "organization.rules.unit.minutes", "minutes", "Rule duration unit.") \
    TEXT(rulesUnitHours, "organization.rules.unit.hours", "hours", "Rule duration unit.") \
    TEXT(rulesUnitDays, "organization.rules.unit.days", "days", "Rule duration unit.") \
    TEXT(rulesUnitWeeks, "organization.rules.unit.weeks", "weeks", "Rule duration unit.") \
    TEXT(rulesUnitKilobytes, "organization.rules.unit.kilobytes", "KB", "Unit of the Size rule: kilobytes.") \
    TEXT(rulesUnitMegabytes, "organization.rules.unit.megabytes", "MB", "Unit of the Size rule: megabytes.") \
    TEXT(rulesUnitGigabytes, "organization.rules.unit.gigabytes", "GB", "Unit of the Size rule: gigabytes.") \
    TEXT(rulesTextPlaceholder, "organization.rules.textPlaceholder", "Text", "Placeholder of a rule's text value field.") \
    TEXT(rulesOriginPlaceholder, "organization.rules.originPlaceholder", "Domain, e.g. example.com", "Placeholder of the Origin rule's value field.") \
    TEXT(rulesRegexPlaceholder, "organization.rules.regexPlaceholder", "Regular expression, e.g. ^INV-\\d+", "Placeholder of the regex rule's value field.") \
    TEXT(rulesDateValue, "organization.rules.dateValue", "Date", "Screen-reader label of the Date copied rule's date picker.") \
    TEXT(rulesSizeAmount, "organization.rules.sizeAmount", "Size amount", "Screen-reader label of the Size rule's number field.") \
    CASE(kindText, kindName, "organization.kind.text", "Text", "Content type.") \
    CASE(kindRichText, kindName, "organization.kind.richText", "Rich Text", "Content type.") \
    CASE(kindLink, kindName, "organization.kind.link", "Link", "Content type.") \
    CASE(kindEmail, kindName, "organization.kind.email", "Email Address", "Content type.") \
    CASE(kindPhone, kindName, "organization.kind.phone", "Phone Number", "Content type.") \
    CASE(kindAddress, kindName, "organization.kind.address", "Address", "Content type: a postal address.") \
    CASE(kindDate, kindName, "organization.kind.date", "Date", "Content type.") \
    CASE(kindColor, kindName, "organization.kind.color", "Color", "Content type.") \
    CASE(kindCode, kindName, "organization.kind.code", "Code", "Content type.") \
    CASE(kindJson, kindName, "organization.kind.json", "JSON", "Content type.") \
    CASE(kindFilePath, kindName, "organization.kind.filePath", "File Path", "Content type.") \
    CASE(kindImage, kindName, "organization.kind.image", "Image", "Content type.") \
    CASE(kindFile, kindName, "organization.kind.file", "File", "Content type.") \
    CASE(kindPdf, kindName, "organization.kind.pdf", "PDF", "Content type.") \
    CASE(kindOther, kindName, "organization.kind.other", "Other", "Content type.") \
    CASE(kindEmoji, kindName, "organization.kind.emoji", "Emoji", "Content type.") \
    CASE(facetLink, facetName, "organization.facet.link", "a link", "Detected detail, after 'has'.") \
    CASE(facetEmail, facetName, "organization.facet.email", "an email address", "Detected detail, after 'has'.") \
    CASE(facetPhone, facetName, "organization.facet.phone", "a phone number", "Detected detail, after 'has'.") \
    CASE(facetAddress, facetName, "organization.facet.address", "an address", "Detected detail, after 'has'.") \
    CASE(facetDate, facetName, "organization.facet.date", "a date", "Detected detail, after 'has'.") \
    CASE(facetColor, facetName, "organization.facet.color", "a color", "Detected detail, after 'has'.") \
    CASE(facetCode, facetName, "organization.facet.code", "code", "Detected detail, after 'has'.") \
    CASE(facetJson, facetName, "organization.facet.json", "JSON", "Detected detail, after 'has'.") \
    CASE(facetYaml, facetName, "organization.facet.yaml", "YAML", "Detected detail, after 'has'.") \
    CASE(facetXml, facetName, "organization.facet.xml", "XML", "Detected detail, after 'has'.") \
    CASE(facetCsv, facetName, "organization.facet.csv", "a table (CSV)", "Detected detail, after 'has'.") \
    CASE(facetFilePath, facetName, "organization.facet.filePath", "a file path", "Detected detail, after 'has'.") \
    CASE(facetUuid, facetName, "organization.facet.uuid", "a UUID", "Detected detail, after 'has'.") \
    CASE(facetHash, facetName, "organization.facet.hash", "a hash", "Detected detail, after 'has'.") \
    CASE(facetJwt, facetName, "organization.facet.jwt", "a JSON web token", "Detected detail, after 'has'.") \
    CASE(facetIp, facetName, "organization.facet.ip", "an IP address", "Detected detail, after 'has'.") \
    CASE(facetSemver, facetName, "organization.facet.semver", "a version number", "Detected detail, after 'has'.") \
    CASE(facetIban, facetName, "organization.facet.iban", "an IBAN", "Detected detail, after 'has'.") \
    CASE(facetTracking, facetName, "organization.facet.tracking", "a tracking number", "Detected detail, after 'has'.") \
    CASE(facetCoordinates, facetName, "organization.facet.coordinates", "coordinates", "Detected detail, after 'has'.") \
    CASE(facetMarkdown, facetName, "organization.facet.markdown", "Markdown", "Detected detail, after 'has'.") \
    CASE(facetShell, facetName, "organization.facet.shell", "a shell command", "Detected detail, after 'has'.") \
    CASE(facetStackTrace, facetName, "organization.facet.stackTrace", "a stack trace", "Detected detail, after 'has'.") \
    CASE(facetSecret, facetName, "organization.facet.secret", "a secret", "Detected detail, after 'has'.")
// clang-format on

namespace tavlo {
namespace OrganizationStrings {

// Declares the functions behind the words of the smart-rule editor and the names of kinds and
// details. As with the pinboard list, this pass declares TEXT entries only, and the functions that
// take a number or an enum follow by hand. Both headers add to the namespace OrganizationStrings,
// so a new name must be free in both lists. The sentence around the pop-up is made of separate
// texts that are read in sequence: "Include clips that match", then "All" or "Any", then "of these
// rules:". In rulesRegexPlaceholder the doubled backslash is C++ escaping, and the user sees a
// single one.
TAVLO_ORGANIZATION_RULE_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string rulesRow(std::int64_t number, const Locale& locale);
// Needs a finished count; while the number is still loading, the footer has the separate text
// rulesCounting. Noun and verb both change with the number, so the entry holds two complete
// sentences, the one for a single clip first: 1 gives "Preview: 1 clip matches", 5 gives "Preview:
// 5 clips match", and in English 0 takes the second form, "Preview: 0 clips match". Both sentences
// carry the %lld placeholder, which stands for the 64-bit count, and a changed wording must keep
// it. Since the two are neighboring string arguments of one macro entry, swapping them would still
// compile and give each number the wrong form.
std::string rulesMatchCount(std::int64_t clipCount, const Locale& locale);
// One function serves all sixteen kind rows, so the list pass above skips the CASE entries and
// this declaration stands in for them. The value of the enum is the index into kindRows in the
// .cpp file: 4 leads to kindPhone and so to "Phone Number". The names stand alone, with capitals
// and without an article, as in a menu of types. Adding a kind takes three steps that belong
// together: a CASE entry in the list, a pointer in kindRows at the index equal to the new enum
// value, and a larger array size, which the assertion there compares with the number of kinds.
std::string kindName(ContentKind kind, const Locale& locale);
// Returns a phrase that completes a sentence, not a title: after the operators "has" and "does not
// have" it reads "has a link" or "does not have coordinates". That is why most entries are in
// lower case and carry their article, and why kindName is no substitute even where both enums have
// a similar value, such as "Email Address" there and "an email address" here. The lookup works the
// same way, through facetRows: index 12 leads to facetUuid, "a UUID". A new detail needs a CASE
// entry, a pointer at the index of its enum value and a larger array size.
std::string facetName(FacetKind facet, const Locale& locale);

} // namespace OrganizationStrings

namespace PanelStringTables {
// Gives the rule editor's rows as a read-only view that owns nothing. It is separate from
// organizationPinboards although both families belong to PanelStringTable::organization, so code
// that wants the texts of both has to take both spans. The keys share the prefix "organization."
// as well, but go on with rules, kind or facet here and with other words in the pinboard list;
// keeping to that split means a new key cannot collide with one from the other header. The
// function's name is the third argument of TAVLO_STRING_FAMILY in the .cpp file, so the two are
// renamed together.
std::span<const PanelString> organizationRules();
} // namespace PanelStringTables
} // namespace tavlo
