/*
 * Cuts UTF-8 text into characters and reading groups, and works out an expiring clip's remaining
 * time in whole milliseconds.
 */
#include "TavloPanelUI/MiniCard.h"

#include <algorithm>
#include <cctype>

namespace tavlo::MiniCard {
std::vector<std::string> characters(std::string_view text)
{
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // A stray continuation byte counts as one character, so the walk always advances; `substr`
        // shortens a sequence cut off by the end of the text.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view character = text.substr(at, length);
        at += character.size();
        const bool isSpace = character.size() == 1 ? std::isspace(static_cast<unsigned char>(character[0])) != 0
                                                   : character == "\u00A0" || character == "\u2007" || character == "\u202F" || character == "\u3000";
        if (!isSpace)
            found.emplace_back(character);
    }
    return found;
}

TimeLeft timeLeft(const ClipSummary& clip, Timestamp now)
{
    if (!clip.expiresAt)
        return {};
    const std::int64_t remaining = std::max<std::int64_t>(0, clip.expiresAt->milliseconds - now.milliseconds);
    // The floor of 1000 keeps the divisor positive when the expiry is at or before the last use.
    const std::int64_t lifetime = std::max<std::int64_t>(1000, clip.expiresAt->milliseconds - clip.lastUsedAt.milliseconds);
    // Adding 999 rounds up: 1 ms left gives 1 second, 0 gives 0.
    return {(remaining + 999) / 1000, std::min(1.0, static_cast<double>(remaining) / static_cast<double>(lifetime))};
}

std::vector<std::string> excerpt(std::string_view previewText)
{
    const std::vector<std::string> kept = characters(previewText);
    // Seven characters give groups of 3, 3 and 1.
    const std::size_t groupSize = kept.size() <= 4 ? std::max<std::size_t>(kept.size(), 1) : 3;
    std::vector<std::string> groups;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (index % groupSize == 0)
            groups.emplace_back();
        groups.back() += kept[index];
    }
    return groups;
}

} // namespace tavlo::MiniCard
