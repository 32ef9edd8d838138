// Where the words of a search occur in a text, for marking them in titles and text previews.
//
// `terms` reads the free words of a query (keyword filters such as "type:link", tags and
// exclusions are not words to mark) in the search's normalised form. `ranges` finds them in a
// text ignoring case, diacritics and width, and answers in the text as it stands: each range runs
// between character (grapheme cluster) boundaries of the unnormalised text, given as byte offsets.
// One term's matches are leftmost and never overlap; marked stretches that touch come out as one
// range.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct MatchRange {
    std::size_t begin; // byte offsets into the text, at character boundaries
    std::size_t end;

    bool operator==(const MatchRange&) const = default;
};

namespace MatchRanges {

std::vector<std::string> terms(std::string_view query);
std::vector<MatchRange> ranges(const std::vector<std::string>& terms, std::string_view text);

} // namespace MatchRanges

} // namespace tavlo
