// Finds the one pinboard or transform chain an automation request names ("show pinboard Work",
// "run chain Clean Up"): the request's name, trimmed of white space and line breaks, matches a
// candidate whose name is the same under search normalisation (case and diacritics folded). No
// match and an ambiguous one alike give none, so a request never acts on a guess.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class AutomationNameLookup {
public:
    AutomationNameLookup() = delete;

    // The index of the single candidate name that matches; none for no match or several.
    static std::optional<std::size_t> resolve(std::string_view name, const std::vector<std::string_view>& candidates);
};

} // namespace tavlo
