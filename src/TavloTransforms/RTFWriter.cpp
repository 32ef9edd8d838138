/*
 * Builds the RTF document in one pass over the UTF-8 input, escaping each code point as it goes
 * and handing those from U+0080 up to a helper that writes UTF-16 units.
 */
#include "TavloTransforms/RTFWriter.h"

#include "Platform/Text/UTF8.h"

#include <string>

namespace tavlo::RTFWriter {
namespace {

void appendUnicode(std::string& out, char32_t scalar)
{
    const auto appendUnit = [&](std::uint32_t unit) {
        // RTF reads N as a signed 16-bit number.
        out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit))) + "?";
    };
    if (scalar < 0x10000) {
        appendUnit(scalar);
        return;
    }
    const std::uint32_t offset = scalar - 0x10000;
    appendUnit(0xD800 + (offset >> 10));
    appendUnit(0xDC00 + (offset & 0x3FF));
}

} // namespace

std::vector<std::uint8_t> rtf(std::string_view text)
{
    // \fs counts half-points, so 13 points is written as 26; the space after it ends the control
    // word and is not text.
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss " + std::string(fontName) + ";}}\n\\f0\\fs"
        + std::to_string(fontPointSize * 2) + " ";
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const char32_t scalar = decodeCodePoint(text, offset).value_or(U'\uFFFD');
        // Guarantees progress when decoding consumes nothing, so ill-formed bytes cannot stall the
        // loop.
        if (offset == start)
            ++offset;
        switch (scalar) {
        case U'\\':
            out += "\\\\";
            break;
        case U'{':
            out += "\\{";
            break;
        case U'}':
            out += "\\}";
            break;
        case U'\t':
            out += "\\tab ";
            break;
        case U'\r':
            if (offset < text.size() && text[offset] == '\n')
                ++offset;
            out += "\\par\n";
            break;
        case U'\n':
            out += "\\par\n";
            break;
        default:
            // Control characters without a case above are dropped.
            if (scalar < 0x20)
                break;
            if (scalar < 0x80)
                out += static_cast<char>(scalar);
            else
                appendUnicode(out, scalar);
        }
    }
    out += "}";
    return {out.begin(), out.end()};
}

} // namespace tavlo::RTFWriter
