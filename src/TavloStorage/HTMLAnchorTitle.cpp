// The single-anchor scanner behind link titles. Every step works on bytes with fixed windows, so
// the cost is linear in the input and bounded by its 65,536-byte cap.
#include "TavloStorage/HTMLAnchorTitle.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tavlo::HTMLAnchorTitle {

namespace {

constexpr std::size_t maximumInputBytes = 65'536;
constexpr std::size_t openingTagWindow = 4'096;
constexpr std::size_t maximumVisibleBytes = 20'480;
constexpr std::size_t maximumTitleBytes = 2'048;
constexpr std::size_t referenceWindow = 9;

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> entityTable{{
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", " "},
}};

// TAB, LF, FF, CR and SPACE: the white space of HTML markup (vertical tab is not).
bool isMarkupSpace(char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ' ';
}

bool matchesIgnoringCase(std::string_view bytes, std::size_t position, std::string_view lowerWord)
{
    return position <= bytes.size() && startsWithIgnoringASCIICase(bytes.substr(position), lowerWord);
}

// The position of the only "<a" followed by markup space; none when there is no such anchor or more
// than one.
std::optional<std::size_t> singleAnchorStart(std::string_view html)
{
    std::optional<std::size_t> found;
    for (std::size_t index = 0; index + 2 < html.size(); ++index) {
        if (html[index] != '<' || asciiLowercase(html[index + 1]) != 'a' || !isMarkupSpace(html[index + 2]))
            continue;
        if (found)
            return std::nullopt;
        found = index;
    }
    return found;
}

// The href attribute's value inside an opening tag (without its "<a"). Only a name preceded by
// markup space counts, so "data-href" is passed over; once an "=" follows the name the first such
// attribute decides.
std::optional<std::string> hrefValue(std::string_view tag)
{
    for (std::size_t start = 0; start < tag.size(); ++start) {
        if (!matchesIgnoringCase(tag, start, "href"))
            continue;
        if (start == 0 || !isMarkupSpace(tag[start - 1]))
            continue;
        std::size_t position = start + 4;
        while (position < tag.size() && isMarkupSpace(tag[position]))
            ++position;
        if (position == tag.size() || tag[position] != '=')
            continue;
        ++position;
        while (position < tag.size() && isMarkupSpace(tag[position]))
            ++position;
        if (position == tag.size())
            return std::nullopt;
        const char quote = tag[position];
        if (quote == '"' || quote == '\'') {
            const std::size_t closing = tag.find(quote, position + 1);
            if (closing == std::string_view::npos)
                return std::nullopt;
            return repairedUTF8(tag.substr(position + 1, closing - position - 1));
        }
        std::size_t end = position;
        while (end < tag.size() && !isMarkupSpace(tag[end]))
            ++end;
        return repairedUTF8(tag.substr(position, end - position));
    }
    return std::nullopt;
}

// Every tag becomes one space; an unclosed "<" drops the rest.
std::string stripTags(std::string_view bytes)
{
    std::string stripped;
    stripped.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        if (bytes[position] != '<') {
            stripped.push_back(bytes[position++]);
            continue;
        }
        const std::size_t closing = bytes.find('>', position);
        if (closing == std::string_view::npos)
            break;
        stripped.push_back(' ');
        position = closing + 1;
    }
    return stripped;
}

// The text a reference name stands for; none for an unknown or malformed one.
std::optional<std::string> referenceText(std::string_view name)
{
    for (const auto& [entity, text] : entityTable) {
        if (entity == name)
            return std::string(text);
    }
    if (name.empty() || name.front() != '#')
        return std::nullopt;
    std::string_view digits = name.substr(1);
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
        digits.remove_prefix(1);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return std::nullopt;
    std::string text;
    appendUTF8(text, static_cast<char32_t>(value));
    return text;
}

// The words of the text, split at Unicode white space, joined by single spaces.
std::string collapsedWhiteSpace(std::string_view text)
{
    std::string collapsed;
    bool pendingSpace = false;
    CharacterIterator characters(text);
    while (std::optional<std::string_view> character = characters.next()) {
        if (isWhiteSpace(firstCodePoint(*character))) {
            pendingSpace = !collapsed.empty();
            continue;
        }
        if (pendingSpace)
            collapsed.push_back(' ');
        pendingSpace = false;
        collapsed.append(*character);
    }
    return collapsed;
}

} // namespace

std::string decodeEntities(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t ampersand = text.find('&', position);
        if (ampersand == std::string_view::npos)
            break;
        decoded.append(text.substr(position, ampersand - position));
        // A valid name is ASCII, so looking for ";" among bytes instead of characters decides alike.
        const std::size_t semicolon = text.substr(ampersand + 1, referenceWindow).find(';');
        std::optional<std::string> replacement;
        if (semicolon != std::string_view::npos)
            replacement = referenceText(text.substr(ampersand + 1, semicolon));
        if (!replacement) {
            decoded.push_back('&');
            position = ampersand + 1;
            continue;
        }
        decoded.append(*replacement);
        position = ampersand + 1 + semicolon + 1;
    }
    decoded.append(text.substr(std::min(position, text.size())));
    return decoded;
}

std::optional<std::string> title(std::string_view html)
{
    if (html.size() > maximumInputBytes)
        return std::nullopt;
    const std::optional<std::size_t> anchor = singleAnchorStart(html);
    if (!anchor)
        return std::nullopt;
    const std::size_t windowEnd = std::min(*anchor + openingTagWindow, html.size());
    const std::size_t tagEnd = html.substr(0, windowEnd).find('>', *anchor);
    if (tagEnd == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::string> href = hrefValue(html.substr(*anchor + 2, tagEnd - *anchor - 2));
    if (!href)
        return std::nullopt;
    std::size_t closing = tagEnd + 1;
    while (closing < html.size() && !matchesIgnoringCase(html, closing, "</a"))
        ++closing;
    if (closing >= html.size())
        return std::nullopt;

    const std::string visible = stripTags(html.substr(tagEnd + 1, closing - tagEnd - 1));
    std::size_t visibleBytes = 0;
    for (char byte : visible)
        visibleBytes += isMarkupSpace(byte) ? 0 : 1;
    if (visibleBytes > maximumVisibleBytes)
        return std::nullopt;

    std::string result = collapsedWhiteSpace(decodeEntities(repairedUTF8(visible)));
    if (result.empty() || result == decodeEntities(*href) || result.size() > maximumTitleBytes)
        return std::nullopt;
    return result;
}

} // namespace tavlo::HTMLAnchorTitle
