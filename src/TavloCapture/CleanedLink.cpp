#include "TavloCapture/CleanedLink.h"

#include "Platform/Text/Trimming.h"
#include "Platform/Text/URL.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloCapture/PasteboardText.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace tavlo::CleanedLink {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view lowercasePrefix)
{
    return text.size() >= lowercasePrefix.size()
           && std::equal(lowercasePrefix.begin(), lowercasePrefix.end(), text.begin(), [](char expected, char actual) {
                  return expected == std::tolower(static_cast<unsigned char>(actual));
              });
}

} // namespace

bool isCleanable(std::string_view text)
{
    if (!startsWithIgnoringCase(text, "http://") && !startsWithIgnoringCase(text, "https://"))
        return false;
    const std::u32string characters = codePoints(text);
    if (std::any_of(characters.begin(), characters.end(), isWhiteSpace))
        return false;
    const std::optional<URL> url = URL::parse(std::string(text));
    return url && url->host();
}

std::optional<PasteboardSnapshot> cleanedSnapshot(const PasteboardSnapshot& snapshot,
                                                  const std::optional<std::string>& plainText, const Cleaner& clean)
{
    if (!plainText)
        return std::nullopt;
    const std::string link(trimmed(*plainText, isWhiteSpace));
    if (!isCleanable(link))
        return std::nullopt;
    const std::string cleaned = clean(link);
    if (cleaned == link || !isCleanable(cleaned))
        return std::nullopt;

    // Found first, so a copy that holds the link nowhere is never duplicated.
    std::vector<std::pair<std::size_t, std::size_t>> holders;
    for (std::size_t item = 0; item < snapshot.items.size(); ++item) {
        const auto& representations = snapshot.items[item].representations;
        for (std::size_t index = 0; index < representations.size(); ++index) {
            const PasteboardRepresentation& representation = representations[index];
            const std::optional<std::string> text = PasteboardText::decoded(representation.type, representation.data);
            if (text && trimmed(*text, isWhiteSpace) == link)
                holders.emplace_back(item, index);
        }
    }
    if (holders.empty())
        return std::nullopt;

    PasteboardSnapshot rewritten = snapshot;
    for (const auto& [item, index] : holders) {
        PasteboardRepresentation& representation = rewritten.items[item].representations[index];
        representation.data = PasteboardText::encoded(representation.type, cleaned);
    }
    rewritten.items.front().representations.push_back({std::string(originalLinkType), {link.begin(), link.end()}});
    return rewritten;
}

} // namespace tavlo::CleanedLink
