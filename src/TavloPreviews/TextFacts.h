// What the previews need to know of a clip's text, computed once when the clip's descriptor is
// built so that no view walks the text itself: the text as shown, its line count, whether it is
// the clip's whole text, and whether it is short enough to be drawn in a larger style.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct TextFacts {
    // The first `limit` characters of the input, trimmed of white space and line breaks at both
    // ends, with every tab widened to two spaces.
    std::string display;
    // 0 for an empty text, else 1 plus its line feeds (a lone CR does not start a line here).
    std::int64_t lineCount = 0;
    // The input was not cut at the limit and covers the source length, when one is given.
    bool isComplete = true;
    // One or two lines, under 385 bytes and under 25 characters.
    bool isShort = false;

    // `sourceLength` is the clip's size in UTF-8 bytes (0 or less when unknown); `limit` counts
    // characters and must not be negative.
    TextFacts(std::string_view text, std::int64_t sourceLength, std::int64_t limit);

    // The first non-blank line of `display`, trimmed of spaces and tabs; empty when there is none.
    std::string_view firstLine() const;

    // Whether the lines lay out in columns: at least three non-blank lines, the first with two or
    // more columns (tab fields, or runs of two or more spaces), and at least 80 % of the non-blank
    // lines with as many columns as the first.
    static bool isLineOriented(std::span<const std::string_view> lines);

    bool operator==(const TextFacts&) const = default;
};

// The text cut at each line break character (LF, VT, FF, CR, NEL, U+2028, U+2029; CR LF is one),
// keeping empty pieces: the lines that `TextFacts::isLineOriented` reads.
std::vector<std::string_view> linesOf(std::string_view text);

} // namespace tavlo

template <> struct std::hash<tavlo::TextFacts> {
    std::size_t operator()(const tavlo::TextFacts& facts) const noexcept
    {
        std::size_t hash = std::hash<std::string>{}(facts.display);
        hash = hash * 31 + std::hash<std::int64_t>{}(facts.lineCount);
        hash = hash * 31 + facts.isComplete;
        return hash * 31 + facts.isShort;
    }
};
