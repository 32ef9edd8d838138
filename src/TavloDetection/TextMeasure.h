// How random a token looks, measured over its bytes: the Shannon entropy of its byte values, and
// the share of its letters that stand in word-like runs. Generated secrets score high on the
// first and low on the second; words and identifiers the other way round.
#pragma once

#include <string_view>

namespace tavlo::TextMeasure {

// Bits per byte, 0 to 8; 0 for no bytes.
double byteEntropy(std::string_view bytes);

// The share of ASCII letters that stand in runs of more than three letters, a run being a letter
// followed by lower-case letters (so a capital starts a new run, as in camelCase); 0 without
// letters. Prose and camel-case names score near 1, random tokens near 0.
double wordLikeRatio(std::string_view bytes);

} // namespace tavlo::TextMeasure
