// Percent escapes of the bytes a caller does not keep.
#include "Platform/Text/PercentEncoding.h"

namespace tavlo {

std::string percentEncoded(std::string_view text, bool (*keeps)(unsigned char byte))
{
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char character : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and the shift below would
        // give a negative index.
        const auto byte = static_cast<unsigned char>(character);
        if (keeps(byte)) {
            encoded.push_back(character);
            continue;
        }
        encoded.push_back('%');
        // For 0xC3 the high half is 12, "C", and the low half 3, "3".
        encoded.push_back(digits[byte >> 4]);
        encoded.push_back(digits[byte & 0x0F]);
    }
    return encoded;
}

} // namespace tavlo
