// Hexadecimal digest texts.
#include "TavloSupport/DigestHex.h"

#include "Platform/Text/Hexadecimal.h"

#include <array>
#include <cstdint>

namespace tavlo {

std::optional<Digest> digestFromHex(std::string_view text)
{
    std::array<std::uint8_t, Digest::byteCount> bytes{};
    // Checked before the loop, whose last read is text[63].
    if (text.size() != 2 * bytes.size())
        return std::nullopt;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const int high = hexDigitValue(text[2 * index]);
        const int low = hexDigitValue(text[2 * index + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The sign test comes first because a negative value must not reach the shift. "a7" gives
        // 10 << 4 | 7, which is 0xA7.
        bytes[index] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return Digest(bytes);
}

} // namespace tavlo
