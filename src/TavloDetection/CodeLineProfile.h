// The lines a code-language guess reads, and how code-like they look.
//
// Lines are cut at line feeds only; each kept line is trimmed of leading spaces and tabs and of
// trailing blanks and control bytes 0x09 to 0x0D (so a carriage return before its line feed falls
// away), and a line with nothing left is neither kept nor counted.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavlo::CodeLanguageGuesser {

// One kept line as byte offsets into the analysed bytes, end exclusive.
struct LineSpan {
    std::size_t start;
    std::size_t end;

    std::string_view in(std::string_view bytes) const { return bytes.substr(start, end - start); }
};

struct LineProfile {
    std::vector<LineSpan> lines; // in text order
    // With two lines or more, the share of code-like lines (indented, or ending in ")", ",", ";",
    // "{", "}", or in ":" when shorter than 80 bytes). With one line, six times the share of code
    // punctuation among all the bytes, at most 1. Without lines, 0.
    double codeRatio = 0;
};

LineProfile lineProfile(std::string_view bytes);

} // namespace tavlo::CodeLanguageGuesser
