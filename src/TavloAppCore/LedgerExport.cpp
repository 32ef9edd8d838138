/*
 * Builds the ledger's comma-separated text in memory from a sorted copy of the entries. Every
 * value is escaped by itself before it joins its record, so a comma or line break inside it cannot
 * split the record. Escaping tests for a formula first and for quotes second, which puts the
 * apostrophe inside the quotes.
 */
#include "TavloAppCore/LedgerExport.h"

#include "TavloAppCore/UTCTimeText.h"

#include <algorithm>
#include <array>

namespace tavlo::LedgerExport {
namespace {

// Characters that would start a formula in a spreadsheet.
bool startsFormula(std::string_view field)
{
    constexpr std::string_view starters = "=+-@\t\r";
    // The empty test comes first, as `front` on an empty view is undefined.
    return !field.empty() && starters.find(field.front()) != std::string_view::npos;
}

// A comma, a double quote or a line break, compared by code point in the UTF-8 text.
bool needsQuotes(std::string_view field)
{
    // U+0085, U+2028 and U+2029.
    constexpr std::array<std::string_view, 3> multiByteBreaks{"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
    if (field.find_first_of(",\"\n\v\f\r") != std::string_view::npos)
        return true;
    // Searched as whole sequences: a byte-wise search would take the first byte of "£" (C2 A3) for
    // that of U+0085.
    return std::any_of(multiByteBreaks.begin(), multiByteBreaks.end(),
                       [&](std::string_view lineBreak) { return field.find(lineBreak) != std::string_view::npos; });
}

} // namespace

std::string escapeField(std::string_view field)
{
    std::string text;
    if (startsFormula(field))
        text += '\'';
    text += field;
    if (!needsQuotes(text))
        return text;
    // Example: the field =A,"b" leaves here as "'=A,""b""".
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"')
            quoted += '"';
        quoted += character;
    }
    quoted += '"';
    return quoted;
}

std::string csv(const std::vector<LedgerEntry>& entries)
{
    std::vector<LedgerEntry> ordered = entries;
    std::stable_sort(ordered.begin(), ordered.end(), [](const LedgerEntry& left, const LedgerEntry& right) { return left.at < right.at; });
    std::string text = "time,kind,app,clip,detail\n";
    for (const LedgerEntry& entry : ordered) {
        text += escapeField(utcTimeText(entry.at));
        text += ',';
        text += escapeField(rawValue(entry.kind));
        text += ',';
        text += escapeField(entry.appBundleID.value_or(""));
        text += ',';
        // Without a clip the field is empty but its comma stays, so each record has five fields.
        text += escapeField(entry.clip ? entry.clip->uuid().uuidString() : "");
        text += ',';
        text += escapeField(entry.detail.value_or(""));
        text += '\n';
    }
    return text;
}

} // namespace tavlo::LedgerExport
