// The tokens of a text for the word-level diff, as views into the text: maximal runs of letters and
// digits, maximal runs of white space, single line breaks and single other characters. `TextDiff`
// copies them out for its callers and compares them in place.
#pragma once

#include <string_view>
#include <vector>

namespace tavlo::TextDiffTokens {

std::vector<std::string_view> split(std::string_view text);

} // namespace tavlo::TextDiffTokens
