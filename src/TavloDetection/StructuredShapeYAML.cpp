// The YAML test: key lines, list items and indentation must make up nearly every significant line,
// and something beyond two flat keys (a document marker, nesting, a list, or more lower-case keys)
// must say that this is a document rather than a note of key-value pairs.
#include "TavloDetection/StructuredShape.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDetection/CharacterWalk.h"

namespace tavlo {

namespace {

constexpr std::size_t yamlLinesRead = 400;
// Six significant lines with one stray give 0.83 and fail; seven with one stray give 0.857 and
// pass.
constexpr double structureShare = 0.85;
constexpr std::size_t longestKey = 64;

bool isKeyCharacter(std::string_view character)
{
    const char32_t codePoint = firstCodePoint(character);
    return isLetter(codePoint) || hasNumericType(codePoint) || character == "_" || character == "-" || character == ".";
}

bool isPlainKey(std::string_view key)
{
    CharacterWalk walk(key);
    const std::optional<std::string_view> first = walk.next();
    if (!first || (!isLetter(firstCodePoint(*first)) && *first != "_"))
        return false;
    // The first character is already counted, so a key of 64 characters passes and a 65th refuses
    // it. A space is no key character, so "Dear all:" has no key.
    std::size_t length = 1;
    while (std::optional<std::string_view> character = walk.next()) {
        if (++length > longestKey || !isKeyCharacter(*character))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string_view> StructuredShape::yamlKey(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    // Only the first colon is looked at, and it must end the line or precede a space: "10:30" and
    // "a:b" have no key.
    if (colon + 1 < line.size() && line[colon + 1] != ' ')
        return std::nullopt;
    const std::string_view key = line.substr(0, colon);
    // The size test keeps a lone quote from matching itself. The key keeps its quotes, so
    // looksLikeYAML does not count it as lower-case.
    if (key.size() >= 2 && (key.front() == '"' || key.front() == '\'') && key.back() == key.front())
        return key;
    if (!isPlainKey(key))
        return std::nullopt;
    return key;
}

bool StructuredShape::looksLikeYAML(std::string_view window)
{
    std::size_t significant = 0;
    std::size_t keys = 0;
    std::size_t structural = 0;
    std::size_t listItems = 0;
    std::size_t lowercaseKeys = 0;
    bool documentMarker = false;
    bool nested = false;
    bool afterColon = false;

    for (const std::string_view line : windowLines(window, yamlLinesRead)) {
        const std::size_t indentation = std::min(line.find_first_not_of(' '), line.size());
        const std::string_view content = line.substr(indentation);
        // Lines of spaces and comments leave afterColon as it is, so nesting is still seen across
        // them.
        if (content.empty() || content.starts_with('#'))
            continue;
        // YAML does not allow tabs as indentation, so one such line refuses the whole text.
        if (line.starts_with('\t'))
            return false;
        if (content == "---" || content == "...") {
            documentMarker = documentMarker || content == "---";
            continue;
        }
        ++significant;
        // One line ending like code or JSON refuses the whole window, "a: {}" included.
        if (content.ends_with(';') || content.ends_with('{') || content.ends_with('}') || content.ends_with(','))
            return false;
        // "server:" followed by an indented "port: 80" is enough.
        if (afterColon && indentation > 0)
            nested = true;

        const bool listItem = content.starts_with("- ") || content == "-";
        if (listItem)
            ++listItems;
        // The minimum covers a bare "-", for which substr(2) would throw. "- name: x" counts as a
        // list item and as a key, but only once as structural.
        const std::string_view body = listItem ? content.substr(std::min<std::size_t>(2, content.size())) : content;
        if (const std::optional<std::string_view> key = yamlKey(body)) {
            ++keys;
            const char32_t first = firstCodePoint(*key);
            if ((isLetter(first) && isLowercase(first)) || first == U'_')
                ++lowercaseKeys;
            afterColon = body.ends_with(':');
            ++structural;
        } else {
            // What lowers the share is an unindented line that is neither a key nor a list item.
            if (listItem || indentation > 0)
                ++structural;
            afterColon = false;
        }
    }
    // The first test also keeps the division from having a zero divisor.
    if (significant < 2 || keys < 2 || static_cast<double>(structural) / static_cast<double>(significant) < structureShare)
        return false;
    // "to: x" and "cc: y" alone are refused, and a third lower-case key makes them pass. Among
    // flat keys without a marker or a list, one capitalised key such as "Name:" is enough to
    // refuse.
    return documentMarker || nested || listItems >= 1 || (lowercaseKeys == keys && keys > 2);
}

} // namespace tavlo
