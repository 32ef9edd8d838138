// HTML escaping by byte and reference decoding over Unicode scalars, with the reference tables.
#include "TavloTransforms/HTMLEscaping.h"

#include "Platform/Text/UTF8.h"
#include "TavloTransforms/HTMLEntityTables.h"

namespace tavlo {

namespace {

// Bounds the scan after each "&". A longer run is cut off before a letter or digit, not a
// semicolon, and so matches nothing.
constexpr std::size_t longestName = 32;
// Eight hexadecimal digits reach at most 0xFFFFFFFF, which just fits the 32-bit value in
// numericReference; a ninth could wrap round to a wrong but valid character.
constexpr std::size_t mostDigits = 8;
bool isASCIIAlphanumeric(char32_t scalar)
{
    return (scalar >= U'a' && scalar <= U'z') || (scalar >= U'A' && scalar <= U'Z') || (scalar >= U'0' && scalar <= U'9');
}

int digitValue(char32_t scalar, std::uint32_t base)
{
    if (scalar >= U'0' && scalar <= U'9')
        return static_cast<int>(scalar - U'0');
    if (base == 16 && scalar >= U'a' && scalar <= U'f')
        return static_cast<int>(scalar - U'a' + 10);
    if (base == 16 && scalar >= U'A' && scalar <= U'F')
        return static_cast<int>(scalar - U'A' + 10);
    return -1;
}

std::string utf8Of(char32_t scalar)
{
    std::string text;
    appendUTF8(text, scalar);
    return text;
}

// Expects "&#" at the position. The length it returns covers the "&", the "#", an "x", the digits
// and a semicolon if there is one: "&#65;" gives 5 and "&#65" gives 4.
std::optional<CharacterReference> numericReference(std::u32string_view scalars, std::size_t position)
{
    std::size_t start = position + 2;
    std::uint32_t base = 10;
    if (start < scalars.size() && (scalars[start] == U'x' || scalars[start] == U'X')) {
        ++start;
        base = 16;
    }
    std::uint32_t value = 0;
    std::size_t end = start;
    while (end < scalars.size() && end - start < mostDigits && digitValue(scalars[end], base) >= 0)
        value = value * base + static_cast<std::uint32_t>(digitValue(scalars[end++], base));
    // "&#;" and "&#x;" have no digits, so they are no reference and stay as text.
    if (end == start)
        return std::nullopt;
    const std::size_t length = end - position + (end < scalars.size() && scalars[end] == U';' ? 1 : 0);
    const auto& replacements = numericReferenceReplacements();
    if (const auto replaced = replacements.find(value); replaced != replacements.end())
        return CharacterReference{utf8Of(replaced->second), length};
    // Zero, surrogates and values past the end of Unicode are no characters to write, so past this
    // test only valid scalars reach the UTF-8 encoder.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return CharacterReference{utf8Of(replacementCharacter), length};
    return CharacterReference{utf8Of(value), length};
}

std::optional<CharacterReference> namedReference(std::u32string_view scalars, std::size_t position)
{
    const std::size_t start = position + 1;
    std::size_t end = start;
    while (end < scalars.size() && end - start < longestName && isASCIIAlphanumeric(scalars[end]))
        ++end;
    // The scan let only ASCII letters and digits through, so narrowing each scalar to char loses
    // nothing.
    std::string name;
    for (std::size_t index = start; index < end; ++index)
        name += static_cast<char>(scalars[index]);
    if (!name.empty() && end < scalars.size() && scalars[end] == U';') {
        const auto& entities = htmlNamedEntities();
        const auto found = entities.find(name);
        if (found == entities.end())
            return std::nullopt;
        return CharacterReference{utf8Of(found->second), name.size() + 2};
    }
    // The whole run must match, with no search for a shorter prefix: "&lt 3" decodes with length
    // 3, while "&lt3" gives the name "lt3" and stays as text. An empty name, as from "& ", ends
    // here too.
    if (!entitiesWithoutSemicolon().contains(name))
        return std::nullopt;
    return CharacterReference{utf8Of(htmlNamedEntities().at(name)), name.size() + 1};
}

} // namespace

std::string escapeHTML(std::string_view text, bool escapingQuotes)
{
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    appendEscapedHTML(escaped, text, escapingQuotes);
    return escaped;
}

// Going byte by byte is sound for UTF-8, because the bytes of a multi-byte character are all 0x80
// or above and cannot equal an escaped one. The text must not view the output's own storage, which
// may move as it grows.
void appendEscapedHTML(std::string& output, std::string_view text, bool escapingQuotes)
{
    // Runs without a character to escape are copied whole.
    std::size_t runStart = 0;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        std::string_view replacement;
        switch (text[offset]) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '"':
            replacement = escapingQuotes ? "&quot;" : "";
            break;
        case '\'':
            replacement = escapingQuotes ? "&#39;" : "";
            break;
        default:
            break;
        }
        // An empty replacement means the byte stays in the current run. For "a<b" the run "a" and
        // then "&lt;" are appended at offset 1, the next run starts at 2, and "b" follows after
        // the loop.
        if (replacement.empty())
            continue;
        output.append(text.substr(runStart, offset - runStart)).append(replacement);
        runStart = offset + 1;
    }
    output.append(text.substr(runStart));
}

std::optional<CharacterReference> decodeCharacterReference(std::u32string_view scalars, std::size_t position)
{
    if (position + 1 >= scalars.size())
        return std::nullopt;
    if (scalars[position + 1] == U'#')
        return numericReference(scalars, position);
    return namedReference(scalars, position);
}

std::string decodeHTMLEntities(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    const std::u32string scalars = codePoints(text);
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < scalars.size();) {
        if (scalars[index] == U'&') {
            // The index moves past the whole reference and the replacement is not read again, so
            // "&amp;lt;" becomes "&lt;" and is not decoded twice. Without a reference, the "&"
            // alone is copied and reading goes on right after it.
            if (std::optional<CharacterReference> reference = decodeCharacterReference(scalars, index)) {
                decoded += reference->replacement;
                index += reference->length;
                continue;
            }
        }
        appendUTF8(decoded, scalars[index]);
        ++index;
    }
    return decoded;
}

} // namespace tavlo
