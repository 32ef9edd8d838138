/*
 * Compares normalised names in one pass over the candidates and answers with an index into the
 * caller's list.
 */
#include "TavloAppCore/AutomationNameLookup.h"

#include "Platform/Text/Trimming.h"
#include "TavloSupport/SearchText.h"

#include <string>

namespace tavlo {

std::optional<std::size_t> AutomationNameLookup::resolve(std::string_view name, const std::vector<std::string_view>& candidates)
{
    const std::string wanted = SearchText::normalized(trimmedWhiteSpace(name));
    std::optional<std::size_t> found;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (SearchText::normalized(candidates[index]) != wanted)
            continue;
        // A second match ends the search: with "Work" and "work" as candidates, index 0 is found
        // first, then index 1 makes the answer none.
        if (found)
            return std::nullopt;
        found = index;
    }
    return found;
}

} // namespace tavlo
