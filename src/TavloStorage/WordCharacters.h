// Which characters make words for search: every Unicode scalar with the Alphabetic property or a
// numeric type (decimal, digit or numeric). Letters of every script, their vowel signs, digits of
// every script, Roman numerals and fractions are word characters; white space, punctuation,
// symbols and emoji separate words.
#pragma once

#include <string_view>
#include <vector>

namespace tavlo::WordCharacters {

bool isWordScalar(char32_t scalar);

// The maximal runs of word scalars of a UTF-8 text, in text order, as views into it. Ill-formed
// bytes separate runs.
std::vector<std::string_view> runs(std::string_view text);

// Whether the text holds at least one word scalar.
bool containsWord(std::string_view text);

} // namespace tavlo::WordCharacters
