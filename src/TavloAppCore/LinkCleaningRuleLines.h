// The built-in link-cleaning rules as the settings window lists them: every removed query
// parameter in its stored order, then one line per redirect rule in text order of its host
// pattern, written "host pattern → target parameters".
#pragma once

#include <string>
#include <vector>

namespace tavlo {

std::vector<std::string> linkCleaningRuleLines();

} // namespace tavlo
