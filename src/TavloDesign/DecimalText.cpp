// Shortest round-trip decimals through std::to_chars.
#include "TavloDesign/DecimalText.h"

#include <array>
#include <charconv>

namespace tavlo {

std::string decimalText(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // Only digits and a minus sign mean a whole number, so "1" becomes "1.0"; a point, an exponent
    // or "inf" leaves the text alone.
    if (text.find_first_not_of("-0123456789") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace tavlo
