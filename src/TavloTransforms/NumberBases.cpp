// Number bases: the source base from the prefix or the digits, a checked 64-bit read, a plain write.
#include "TavloTransforms/NumberBases.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/Hexadecimal.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/TextTransforms.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tavlo::DeveloperTransforms {

namespace {

struct Notation {
    unsigned radix;
    std::string_view prefix;
};

Notation notationOf(Base base)
{
    switch (base) {
    case Base::binary:
        return {2, "0b"};
    case Base::octal:
        return {8, "0o"};
    case Base::decimal:
        return {10, ""};
    case Base::hexadecimal:
        return {16, "0x"};
    }
    // Reached only with a Base value outside the four enumerators, which then reads as plain
    // decimal.
    return {10, ""};
}

bool isDecimalDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool isHexadecimalDigit(char character)
{
    return hexDigitValue(character) >= 0;
}

// The magnitude of the digits in the radix; none when they are empty, hold another character or
// exceed 64 bits. One leading "+" is ignored, one leading "-" allowed before a zero.
std::optional<std::uint64_t> magnitude(std::string_view digits, unsigned radix)
{
    bool minus = false;
    // convertNumber has already taken the sign in front of the number, so a sign seen here follows
    // a prefix: "0x-0" passes as zero, while "0x-5" is refused at the end.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        minus = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char digit : digits) {
        const int digitValue = hexDigitValue(digit);
        // hexDigitValue knows sixteen digits, so the radix narrows them here: in "0b12" the 2 is
        // not below 2 and the whole text is refused.
        if (digitValue < 0 || static_cast<unsigned>(digitValue) >= radix)
            return std::nullopt;
        // Both steps are checked because either can pass 64 bits. For 18446744073709551616 the
        // multiplication still fits, giving 18446744073709551610, and adding the last 6 overflows.
        if (__builtin_mul_overflow(value, std::uint64_t{radix}, &value)
            || __builtin_add_overflow(value, static_cast<std::uint64_t>(digitValue), &value))
            return std::nullopt;
    }
    if (minus && value != 0)
        return std::nullopt;
    return value;
}

std::string written(std::uint64_t value, unsigned radix)
{
    // The loop below writes no digit at all for zero.
    if (value == 0)
        return "0";
    std::string digits;
    // Digits come out lowest first, hence the reversal: 10 in radix 2 collects "0101" and becomes
    // "1010".
    for (; value > 0; value /= radix)
        digits += "0123456789abcdef"[value % radix];
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

std::string convertNumber(std::string_view text, Base target, std::string_view transformID)
{
    std::string number(TextTransforms::trimmedText(text));
    // Separators go before the sign and prefix are looked for. `rest` is a view into `number`, so
    // `number` must not change from here on.
    std::erase(number, '_');
    std::string_view rest = number;
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+'))
        rest.remove_prefix(1);

    unsigned radix = 10;
    // Prefixes are tested before bare digits because "0b101" also consists of hexadecimal digits
    // only: it has to read as 5, not as hexadecimal b101.
    if (startsWithIgnoringASCIICase(rest, "0x") || rest.starts_with('#')) {
        radix = 16;
        rest.remove_prefix(rest.starts_with('#') ? 1 : 2);
    } else if (startsWithIgnoringASCIICase(rest, "0b")) {
        radix = 2;
        rest.remove_prefix(2);
    } else if (startsWithIgnoringASCIICase(rest, "0o")) {
        radix = 8;
        // An empty `rest` passes this test, keeps radix 10 and is refused by magnitude, so a lone
        // "-" ends as invalid input rather than as not applicable.
        rest.remove_prefix(2);
    } else if (!std::all_of(rest.begin(), rest.end(), isDecimalDigit)) {
        if (!std::all_of(rest.begin(), rest.end(), isHexadecimalDigit))
            throw TransformError::notApplicable(std::string(transformID));
        radix = 16;
    }

    const std::optional<std::uint64_t> value = magnitude(rest, radix);
    if (!value)
        throw TransformError::invalidInput("Not a whole number that fits in 64 bits");
    const Notation notation = notationOf(target);
    // The sign goes before the prefix: "-255" to hexadecimal gives "-0xff", and "-0" gives "0x0".
    return (negative && *value != 0 ? "-" : "") + std::string(notation.prefix) + written(*value, notation.radix);
}

} // namespace tavlo::DeveloperTransforms
