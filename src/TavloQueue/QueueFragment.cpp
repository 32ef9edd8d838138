#include "TavloQueue/QueueFragment.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloSupport/UUIDv7.h"

namespace tavlo::QueueFragment {

namespace {

// White space and line breaks (10 to 13, 133, 8232, 8233) alike carry the White_Space property.
bool isSeparator(std::string_view character)
{
    return isWhiteSpace(firstCodePoint(character));
}

// The words of the text joined by one space, and their number of characters.
std::pair<std::string, std::size_t> joinedWords(std::string_view text)
{
    std::string joined;
    std::size_t count = 0;
    bool pendingSpace = false;
    CharacterIterator characters(text);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (isSeparator(*character)) {
            pendingSpace = !joined.empty();
            continue;
        }
        if (pendingSpace) {
            joined += ' ';
            ++count;
            pendingSpace = false;
        }
        joined.append(*character);
        ++count;
    }
    return {std::move(joined), count};
}

bool isBlank(std::string_view text)
{
    CharacterIterator characters(text);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (!isSeparator(*character))
            return false;
    }
    return true;
}

} // namespace

std::string label(std::string_view text)
{
    auto [joined, count] = joinedWords(text);
    if (count <= labelLimit)
        return joined;
    std::string shortened(trimmed(characterPrefix(joined, labelLimit - 1), isSpaceOrTab));
    return shortened + "…";
}

std::optional<QueueEntry> entry(const std::string& text, const TimeSource& time)
{
    if (isBlank(text))
        return std::nullopt;
    PasteboardRepresentation representation{std::string(textType), std::vector<std::uint8_t>(text.begin(), text.end())};
    return QueueEntry{UUIDv7::make(time.now()), std::nullopt, PasteboardPayload{{PasteboardItemSnapshot{{std::move(representation)}}}},
                      label(text)};
}

std::vector<QueueEntry> entries(const std::vector<std::string>& texts, const TimeSource& time)
{
    std::vector<QueueEntry> made;
    for (const std::string& text : texts) {
        if (std::optional<QueueEntry> one = entry(text, time))
            made.push_back(std::move(*one));
    }
    return made;
}

} // namespace tavlo::QueueFragment
