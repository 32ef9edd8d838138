/*
 * Works out from plain strings, with no widget involved, when an addition may be offered and which
 * list it gives.
 */
#include "TavloSettingsUI/StringListEditing.h"

#include "Platform/Text/CanonicalEquivalence.h"
#include "Platform/Text/Trimming.h"

#include <algorithm>

namespace tavlo::settingsui {

bool canOfferAddition(std::string_view draft)
{
    // A draft of "\n" passes here yet trims to nothing in `listAdding`, which then returns none.
    return draft.find_first_not_of(" \t") != std::string_view::npos;
}

std::optional<std::vector<std::string>> listAdding(const std::vector<std::string>& items, std::string_view draft)
{
    const std::string_view entry = trimmedWhiteSpace(draft);
    if (entry.empty())
        return std::nullopt;
    if (std::ranges::any_of(items, [entry](const std::string& item) { return canonicallyEqual(item, entry); }))
        return std::nullopt;
    std::vector<std::string> added = items;
    added.emplace_back(entry);
    return added;
}

} // namespace tavlo::settingsui
