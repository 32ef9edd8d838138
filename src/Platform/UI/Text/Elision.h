// The last line of a text cut short: as much of the text as fits with the ellipsis "…", keeping
// its start (tail truncation), its end (head truncation) or both (middle truncation).
#pragma once

#include "Platform/UI/Text/TextSetter.h"
#include "Platform/UI/Text/TruncationMode.h"

#include <string>
#include <string_view>

namespace tavlo::ui {

// `rest` is the text from the line's start to the end of the text, `lineText` what the line held
// before it was cut. A tail keeps to the first paragraph of `rest`; for the other modes line breaks
// become spaces. Without a bound on the width only the count of lines cut the text, and the line
// is `lineText` with the ellipsis.
std::string elidedLine(std::string_view rest, std::string_view lineText, double maxWidth, TruncationMode mode, const TextSetter& setter);

} // namespace tavlo::ui
