// Reading hexadecimal digits, as digests, identifiers and percent escapes spell bytes.
#pragma once

namespace tavlo {

// The value of a hexadecimal digit in either case ('a' and 'A' are 10); -1 for any other character.
constexpr int hexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace tavlo
