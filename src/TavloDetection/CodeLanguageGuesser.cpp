// Scoring the signals over the analysed window and accepting the best language.
#include "TavloDetection/CodeLanguageGuesser.h"

#include "TavloDetection/CodeLanguageSignals.h"

#include <cstdint>

namespace tavlo::CodeLanguageGuesser {

namespace {

constexpr std::size_t analysedBytes = 4096;
constexpr std::size_t languageCount = RawValues<Language>::texts.size();

std::size_t position(Language language)
{
    return static_cast<std::size_t>(language);
}

bool isAccepted(std::int64_t score, double codeRatio)
{
    return score >= 6 || (score >= 4 && codeRatio >= 0.15) || (score >= 2 && codeRatio >= 0.4);
}

} // namespace

std::optional<Guess> guess(std::string_view text)
{
    const std::string_view bytes = text.substr(0, analysedBytes);
    const LineProfile profile = lineProfile(bytes);
    if (profile.lines.empty())
        return std::nullopt;

    std::array<std::int64_t, languageCount> scores{};
    for (const Signal& signal : signals()) {
        if (!signal.test.matches(bytes, profile.lines))
            continue;
        for (const Weight& weight : signal.weights)
            scores[position(weight.language)] += weight.weight;
    }
    // TypeScript is a superset of JavaScript: once a TypeScript mark is seen, every JavaScript mark
    // speaks for it too.
    if (scores[position(Language::typescript)] > 0)
        scores[position(Language::typescript)] += scores[position(Language::javascript)];

    std::size_t best = 0;
    for (std::size_t index = 1; index < languageCount; ++index) {
        if (scores[index] > scores[best])
            best = index;
    }
    if (scores[best] <= 0 || !isAccepted(scores[best], profile.codeRatio))
        return std::nullopt;
    return Guess{static_cast<Language>(best), static_cast<int>(scores[best])};
}

} // namespace tavlo::CodeLanguageGuesser
