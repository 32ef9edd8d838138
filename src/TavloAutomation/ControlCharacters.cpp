/*
 * Scans a text scalar by scalar and stops at the first control character or undecodable byte.
 */
#include "TavloAutomation/ControlCharacters.h"

#include "Platform/Text/UTF8.h"

namespace tavlo {

bool containsControlCharacter(std::string_view text)
{
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::optional<char32_t> scalar = decodeCodePoint(text, offset);
        if (!scalar)
            return true;
        // Line breaks count too: "a\nb" gives true, "a\tb" and the empty text false.
        const bool control = *scalar < 0x20 || (*scalar >= 0x7F && *scalar <= 0x9F);
        if (control && *scalar != U'\t')
            return true;
    }
    return false;
}

} // namespace tavlo
