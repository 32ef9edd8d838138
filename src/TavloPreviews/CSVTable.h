// The table a CSV or TSV clip shows: rows of fields read from the clip's text with RFC 4180
// quoting, the delimiter sniffed from the first line (comma, tab or semicolon, whichever occurs
// most, the comma on ties and when none occurs).
//
// The table is bounded whatever the text: it keeps the first 200 non-blank rows and the first 32
// fields of each, every kept row filled up with empty strings to `columnCount` fields, while it
// still counts every non-blank row. Fields past the 32nd are counted, never stored, so a line of a
// million commas costs no more memory than a line of 32. Characters are user-perceived
// characters: a quotation mark or delimiter followed by a combining mark is ordinary text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct CSVTable {
    static constexpr std::int64_t maximumKeptRows = 200;
    static constexpr std::int64_t maximumKeptFields = 32;

    std::vector<std::vector<std::string>> rows;
    std::int64_t rowCount = 0; // non-blank rows, kept or not
    std::int64_t columnCount = 0; // the most fields of a non-blank row, at most 32
    bool isComplete = false; // as the caller says: the text is the clip's whole text
    bool isTabSeparated = false;

    static CSVTable parse(std::string_view text, bool isComplete);
    // "," "\t" or ";" for the text up to its first line feed (a CR LF pair's CR excluded).
    static char sniffDelimiter(std::string_view firstLine);

    bool operator==(const CSVTable&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::CSVTable> {
    std::size_t operator()(const tavlo::CSVTable& table) const noexcept;
};
