// What the string-list editor does with the add field's draft: the add button is offered once the
// draft holds more than spaces and tabs; an addition trims white space and line breaks from both
// ends and appends the text unless it is empty or already listed (canonically equivalent texts
// count as the same; letter case does not). Entries are never sorted or otherwise changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::settingsui {

bool canOfferAddition(std::string_view draft);
// The list with the draft appended; none when nothing is to be added, so the draft stays.
std::optional<std::vector<std::string>> listAdding(const std::vector<std::string>& items, std::string_view draft);

} // namespace tavlo::settingsui
