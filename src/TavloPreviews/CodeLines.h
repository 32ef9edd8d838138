// A text as the plain (not highlighted) lines of the code card and the code detail: one line per
// piece between line breaks, empty pieces kept, at most `maximumLines` of them. A line break is a
// character whose first code point is U+000A to U+000D, U+0085, U+2028 or U+2029, and a CR LF pair
// is one break. The empty text is one empty line; a text ending in a break ends with an empty
// line. An empty piece is a line without runs; any other piece is one plain run.
#pragma once

#include "TavloPreviews/SyntaxRun.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavlo {

std::vector<SyntaxRun::Line> codeLines(std::string_view text, std::size_t maximumLines);

} // namespace tavlo
