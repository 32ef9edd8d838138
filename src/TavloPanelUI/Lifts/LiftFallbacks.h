// What the Merge and Split Lifts show when the panel model cannot answer: the merged and split
// forms of the clips' listed texts, worked out here without the store.
#pragma once

#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/SplitRule.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// The texts joined as the separator joins merged clips; no text at all gives the empty text.
std::string fallbackMergePreview(const std::vector<std::string>& texts, const MergeOptions::Separator& separator);

// The text cut at every occurrence of a separator rule's text, or at every line break for the
// other rules; each piece trimmed of spaces and tabs, and empty pieces dropped.
std::vector<std::string> fallbackSplitParts(std::string_view text, const SplitRule& rule);

} // namespace tavlo
