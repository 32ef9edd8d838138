// How the stores treat texts the user typed as names: what trimming removes, when two names count
// as the same word, and in which order lists that the user reads by name are shown.
//
// These are not search rules (search folds diacritics away, see SearchText): a tag named "Été" and
// one named "Ete" are two names here.
#pragma once

#include <compare>
#include <string_view>

namespace tavlo::UserText {

// The text without white space and line ends at either end: every character with the Unicode
// White_Space property (spaces of every width, tab, U+000A to U+000D, U+0085, U+2028, U+2029).
// Ill-formed UTF-8 is never trimmed.
std::string_view trimmed(std::string_view text);

// Equal under full Unicode case folding, without a locale; accents and composition are kept apart
// only where they differ after canonical composition ("ÉTÉ" equals "été", not "ete").
bool equalIgnoringCase(std::string_view left, std::string_view right);

// The order of a file browser under the user's locale (from LC_ALL, LC_COLLATE or LANG): runs of
// digits compare by value, so "Tag 2" comes before "tag 10"; letter case only breaks ties.
std::weak_ordering localizedStandardCompare(std::string_view left, std::string_view right);

} // namespace tavlo::UserText
