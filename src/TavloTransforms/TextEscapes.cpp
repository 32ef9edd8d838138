// Shell quoting and pattern escaping by byte: every character that needs care is ASCII, and
// non-ASCII bytes are never safe in a shell word.
#include "TavloTransforms/TextEscapes.h"

namespace tavlo {

namespace {

bool isShellSafe(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')
        || std::string_view("@%+=:,./-_").find(character) != std::string_view::npos;
}

} // namespace

std::string shellEscaped(std::string_view text)
{
    bool safe = !text.empty();
    for (const char character : text)
        safe = safe && isShellSafe(character);
    if (safe)
        return std::string(text);
    std::string quoted = "'";
    for (const char character : text) {
        if (character == '\'')
            quoted += "'\\''";
        else
            quoted += character;
    }
    quoted += '\'';
    return quoted;
}

std::string regexEscaped(std::string_view text)
{
    // The operators of ICU's pattern syntax outside a set; "-", "&" and "#" only mean something
    // inside a set or in free-spacing mode, which an escaped text never opens.
    static constexpr std::string_view operators = "\\^$.|?*+()[]{}";
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const char character : text) {
        if (operators.find(character) != std::string_view::npos)
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

} // namespace tavlo
