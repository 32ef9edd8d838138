#include "TavloAppCore/LinkCleaningRuleLines.h"

#include "TavloTransforms/LinkCleaningRules.h"

namespace tavlo {

std::vector<std::string> linkCleaningRuleLines()
{
    const LinkCleaningRules& rules = LinkCleaningRules::bundled();
    std::vector<std::string> lines = rules.removeParameters;
    // The map keeps its keys in byte order, which is the text order the list promises.
    for (const auto& [hostPattern, targets] : rules.redirectUnwrappers)
        lines.push_back(hostPattern + " \u2192 " + targets);
    return lines;
}

} // namespace tavlo
