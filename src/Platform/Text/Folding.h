// Folding of text for comparisons that ignore case, diacritics or character width, without any
// locale. The result is in NFC, so texts that differ only in composition fold alike.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

struct FoldingOptions {
    bool caseInsensitive = false;
    // Removes combining marks: é, è and ê become e.
    bool diacriticInsensitive = false;
    // Full-width and half-width forms become their ordinary forms: ＡＢＣ becomes ABC and
    // half-width katakana become the usual katakana.
    bool widthInsensitive = false;
};

std::string folded(std::string_view text, FoldingOptions options);

} // namespace tavlo
