#include "Platform/Text/UserPatterns.h"

#include "Platform/Text/Folding.h"
#include "Platform/Text/RegularExpression.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/Trimming.h"

#include <optional>

namespace tavlo::UserPatterns {

namespace {

constexpr FoldingOptions caseAndDiacritics{.caseInsensitive = true, .diacriticInsensitive = true};

// Whether one regular expression is found in the text; none when the pattern does not compile.
std::optional<bool> regularExpressionFound(std::string_view text, std::string_view pattern)
{
    std::optional<RegularExpression> expression;
    try {
        expression.emplace(pattern, RegularExpressionOptions{.caseInsensitive = true});
    } catch (const TextError&) {
        return std::nullopt;
    }
    try {
        return expression->search(text, RegularExpression::userPatternTimeLimit) == RegularExpressionSearch::matched;
    } catch (const TextError&) {
        return false; // a search that fails counts as no match; the next pattern is tried
    }
}

} // namespace

bool matchesAny(std::string_view text, const std::vector<std::string>& patterns)
{
    std::optional<std::string> foldedText; // made once, for the first pattern that needs it
    for (const std::string& pattern : patterns) {
        const std::string_view trimmedPattern = trimmed(pattern, isSpaceOrTab);
        if (trimmedPattern.empty())
            continue;
        if (const std::optional<bool> found = regularExpressionFound(text, trimmedPattern)) {
            if (*found)
                return true;
            continue;
        }
        if (!foldedText)
            foldedText = folded(text, caseAndDiacritics);
        if (foldedText->find(folded(trimmedPattern, caseAndDiacritics)) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace tavlo::UserPatterns
