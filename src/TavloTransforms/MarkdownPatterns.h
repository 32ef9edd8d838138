// The line patterns of the Markdown reader, each written as a linear scan that answers exactly as
// the ICU regular expression named above it does on the same text.
//
// Run as regular expressions, "\s+#+$" on a heading of many spaces and the link pattern on a
// line of "[" backtrack quadratically; the scans visit each code point a bounded number of times.
// They keep the regular expressions' own rules: "\s" is the White_Space property, "." matches no
// line terminator, and "$" matches at the end of the text and also before one line terminator
// that ends it.
#pragma once

#include <string>
#include <string_view>

namespace tavlo::MarkdownPatterns {

// The text without the first match of "\s+#+$" (a closing run of "#" after white space).
std::string withoutClosingHashes(std::string_view text);
// "^:?-+:?$"
bool isAlignmentCell(std::string_view text);
// "^[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\s]*$"
bool isSchemeAutolink(std::string_view text);
// "^[^\s@]+@[^\s@]+\.[^\s@]+$"
bool isAddressAutolink(std::string_view text);

// "^#{1,6} \S"
bool startsLikeHeading(std::string_view line);
// "^([-*+]|\d{1,3}[.)]) \S"
bool startsLikeListItem(std::string_view line);
// "^\|.*\|$"
bool isPipeRow(std::string_view line);
// "\[[^\]]+\]\([^)\s]+\)" found anywhere.
bool containsLink(std::string_view line);
// "(\*\*|__)\S.*?\S?(\*\*|__)" found anywhere.
bool containsStrong(std::string_view line);

} // namespace tavlo::MarkdownPatterns
