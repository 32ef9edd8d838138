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

constexpr std::string_view htmlType = "public.html";

bool startsWithIgnoringCase(std::string_view text, std::string_view lowercasePrefix)
{
    return text.size() >= lowercasePrefix.size()
        && std::equal(lowercasePrefix.begin(), lowercasePrefix.end(), text.begin(),
                      [](char expected, char actual) { return expected == std::tolower(static_cast<unsigned char>(actual)); });
}

// Every occurrence of `from` in `text` replaced by `to`; whether there was one.
bool replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    bool replaced = false;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        replaced = true;
    }
    return replaced;
}

// The link as markup spells it in an attribute or as text: ampersands as character references.
std::string inMarkup(std::string_view link)
{
    std::string spelled;
    for (const char character : link)
        spelled += character == '&' ? std::string_view("&amp;") : std::string_view(&character, 1);
    return spelled;
}

bool hasPlainText(const PasteboardSnapshot& snapshot)
{
    return std::any_of(snapshot.items.begin(), snapshot.items.end(), [](const PasteboardItemSnapshot& item) {
        return std::any_of(item.representations.begin(), item.representations.end(), [](const PasteboardRepresentation& representation) {
            return representation.type == PasteboardText::utf8PlainTextType || representation.type == PasteboardText::utf16PlainTextType
                || representation.type == PasteboardText::utf16ExternalPlainTextType;
        });
    });
}

// The link cleaned where the copy's markup holds it, in an attribute or as text, so that a paste
// of the markup loses what the cleaner removes as the text does; whether any markup held it.
bool cleanMarkup(PasteboardSnapshot& snapshot, const std::string& link, const std::string& cleaned)
{
    bool changed = false;
    for (PasteboardItemSnapshot& item : snapshot.items) {
        for (PasteboardRepresentation& representation : item.representations) {
            if (representation.type != htmlType)
                continue;
            std::optional<std::string> markup = PasteboardText::decoded(representation.type, representation.data);
            if (!markup)
                continue;
            const bool spelled = replaceAll(*markup, inMarkup(link), inMarkup(cleaned));
            const bool bare = replaceAll(*markup, link, cleaned);
            if (!spelled && !bare)
                continue;
            representation.data = PasteboardText::encoded(representation.type, *markup);
            changed = true;
        }
    }
    return changed;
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

std::optional<PasteboardSnapshot> cleanedSnapshot(const PasteboardSnapshot& snapshot, const std::optional<std::string>& plainText,
                                                  const Cleaner& clean)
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
    // A copy of HTML alone is titled, found and pasted as plain by the text derived from its
    // markup, so its markup holding the link is enough; beside plain text that is not the link,
    // the markup is no copy of one link and stays as it was.
    if (holders.empty() && hasPlainText(snapshot))
        return std::nullopt;

    PasteboardSnapshot rewritten = snapshot;
    for (const auto& [item, index] : holders) {
        PasteboardRepresentation& representation = rewritten.items[item].representations[index];
        representation.data = PasteboardText::encoded(representation.type, cleaned);
    }
    if (!cleanMarkup(rewritten, link, cleaned) && holders.empty())
        return std::nullopt;
    rewritten.items.front().representations.push_back({std::string(originalLinkType), {link.begin(), link.end()}});
    return rewritten;
}

} // namespace tavlo::CleanedLink
