// The bodies of "number.toBinary", "number.toOctal", "number.toDecimal" and "number.toHex": one
// whole number, written in any of the four bases, rewritten in the chosen one.
#pragma once

#include <string>
#include <string_view>

namespace tavlo::DeveloperTransforms {

// The target bases, written with the prefixes "0b", "0o", none and "0x".
enum class Base { binary, octal, decimal, hexadecimal };

// The text, trimmed and without "_" digit separators, is an optional sign, then a prefix ("0x" or
// "#", "0b", "0o", in either case) or none, then digits: without a prefix, decimal when every
// character is a decimal digit, else hexadecimal when every one is a hexadecimal digit. The
// magnitude must fit in 64 bits unsigned; the sign is kept except on zero. The result is the sign,
// the target's prefix and lower-case digits without leading zeros.
// Throws TransformError::notApplicable(`transformID`) when the text is no number in any base, and
// TransformError::invalidInput("Not a whole number that fits in 64 bits") when its digits are
// missing, outside the base, or too many.
std::string convertNumber(std::string_view text, Base target, std::string_view transformID);

} // namespace tavlo::DeveloperTransforms
