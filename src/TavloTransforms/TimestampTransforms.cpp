// Timestamps over the text layer's ISO 8601 writer and reader and its Gregorian calendar. Numbers
// stay digit strings until they are known to fit, so no text reaches an overflow.
#include "TavloTransforms/TimestampTransforms.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Reader.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/TextTransforms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tavlo {

namespace {

// The last second of 9999-12-31 UTC.
constexpr std::int64_t largestSeconds = 253'402'300'799;

TransformError outOfRange()
{
    return TransformError::invalidInput("Timestamp is out of range");
}

bool allASCIIDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), ASCIIBytes::isDigit);
}

// The number of decimal digits of any script from `offset` on, moving `offset` past them.
std::size_t skipDecimalDigits(std::string_view text, std::size_t& offset)
{
    std::size_t count = 0;
    while (offset < text.size()) {
        std::size_t next = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(text, next);
        if (!codePoint || !isDecimalDigit(*codePoint))
            break;
        offset = next;
        ++count;
    }
    return count;
}

// A timestamp's parts: whether it is negative, its integer digits and its fraction digits, when
// the text is an optional "-", 1 to 18 decimal digits and optionally "." and more digits.
struct TimestampText {
    bool negative;
    std::string_view integerDigits;
    std::string_view fractionDigits;
};

std::optional<TimestampText> timestampText(std::string_view text)
{
    std::size_t offset = 0;
    const bool negative = text.starts_with('-');
    offset += negative ? 1 : 0;
    const std::size_t integerStart = offset;
    const std::size_t integerCount = skipDecimalDigits(text, offset);
    if (integerCount < 1 || integerCount > 18)
        return std::nullopt;
    const std::string_view integerDigits = text.substr(integerStart, offset - integerStart);
    std::string_view fractionDigits;
    if (offset < text.size() && text[offset] == '.') {
        const std::size_t fractionStart = ++offset;
        if (skipDecimalDigits(text, offset) == 0)
            return std::nullopt;
        fractionDigits = text.substr(fractionStart, offset - fractionStart);
    }
    if (offset != text.size())
        return std::nullopt;
    return TimestampText{negative, integerDigits, fractionDigits};
}

// The remainder of a millisecond or microsecond count, padded with leading zeros.
std::string paddedRemainder(std::int64_t remainder, std::size_t width)
{
    std::string digits = std::to_string(remainder);
    return std::string(width - digits.size(), '0') + digits;
}

// 10^k − f for the k digits of f, which end in a digit other than 0: every digit but the last
// subtracted from 9, the last from 10. Done on the digits, so any number of them works.
std::string complement(std::string_view digits)
{
    std::string result(digits);
    for (char& digit : result)
        digit = static_cast<char>('9' - digit + '0');
    ++result.back();
    return result;
}

// An instant read from a date text: milliseconds since 1970 and the nanoseconds after them
// (0 to 10^9), and whether the text carried fractional seconds.
struct DateInput {
    std::int64_t milliseconds;
    std::int64_t nanoseconds;
    bool hasFraction;
};

std::int64_t floorDivision(std::int64_t dividend, std::int64_t divisor)
{
    const std::int64_t quotient = dividend / divisor;
    return dividend % divisor < 0 ? quotient - 1 : quotient;
}

// The nanoseconds of "0." followed by the digits, rounded half away from zero.
std::int64_t nanosecondsOf(std::string_view fractionDigits)
{
    if (fractionDigits.empty())
        return 0;
    const double fraction = cLocaleDouble("0." + std::string(fractionDigits)).value_or(0);
    return static_cast<std::int64_t>(std::round(fraction * 1e9));
}

bool endsWithZone(std::string_view text)
{
    if (text.ends_with('Z'))
        return true;
    for (const std::size_t length : {std::size_t{6}, std::size_t{5}}) {
        if (text.size() < length)
            continue;
        const std::string_view zone = text.substr(text.size() - length);
        const bool colon = length == 6;
        if ((zone[0] == '+' || zone[0] == '-') && allASCIIDigits(zone.substr(1, 2)) && (!colon || zone[3] == ':')
            && allASCIIDigits(zone.substr(colon ? 4 : 3)))
            return true;
    }
    return false;
}

// The fields of "YYYY-MM-DD", optionally followed by "THH:MM", ":SS" and "." or "," and digits.
struct WallTimeText {
    Calendar::WallTime wallTime;
    std::optional<std::string_view> fractionDigits;
};

std::optional<WallTimeText> wallTimeText(std::string_view text)
{
    const auto field = [&text](std::size_t start, std::size_t length) -> std::optional<std::int32_t> {
        if (text.size() < start + length || !allASCIIDigits(text.substr(start, length)))
            return std::nullopt;
        std::int32_t value = 0;
        std::from_chars(text.data() + start, text.data() + start + length, value);
        return value;
    };
    const auto at = [&text](std::size_t index, char expected) { return index < text.size() && text[index] == expected; };

    const auto year = field(0, 4);
    const auto month = at(4, '-') ? field(5, 2) : std::nullopt;
    const auto day = at(7, '-') ? field(8, 2) : std::nullopt;
    if (!year || !month || !day)
        return std::nullopt;
    WallTimeText result{{{*year, *month, *day}}, std::nullopt};
    if (text.size() == 10)
        return result;
    const auto hour = at(10, 'T') ? field(11, 2) : std::nullopt;
    const auto minute = at(13, ':') ? field(14, 2) : std::nullopt;
    if (!hour || !minute)
        return std::nullopt;
    result.wallTime.hour = *hour;
    result.wallTime.minute = *minute;
    if (text.size() == 16)
        return result;
    const auto second = at(16, ':') ? field(17, 2) : std::nullopt;
    if (!second)
        return std::nullopt;
    result.wallTime.second = *second;
    if (text.size() == 19)
        return result;
    const std::string_view fraction = text.substr(std::min<std::size_t>(20, text.size()));
    if (!(at(19, '.') || at(19, ',')) || fraction.empty() || !allASCIIDigits(fraction))
        return std::nullopt;
    result.fractionDigits = fraction;
    return result;
}

// The date of the text: with a zone of its own read as ISO 8601, else as a wall time in the zone.
std::optional<DateInput> readDateInput(std::string_view trimmed, std::string_view timeZone)
{
    std::string text(trimmed);
    std::replace(text.begin(), text.end(), ' ', 'T');
    if (endsWithZone(text)) {
        std::string zoned = text;
        std::replace(zoned.begin(), zoned.end(), ',', '.');
        if (const std::optional<ISO8601Instant> instant = readISO8601DateTime(zoned))
            return DateInput{instant->secondsSince1970 * 1000, nanosecondsOf(instant->fractionDigits), !instant->fractionDigits.empty()};
    }

    const std::optional<WallTimeText> wallTime = wallTimeText(text);
    if (!wallTime)
        return std::nullopt;
    const Calendar calendar(timeZone, "@calendar=gregorian");
    const std::optional<std::int64_t> milliseconds = calendar.instant(wallTime->wallTime);
    if (!milliseconds)
        return std::nullopt;
    const std::int64_t nanoseconds = nanosecondsOf(wallTime->fractionDigits.value_or(""));
    // Fields that roll over into another day name a date that does not exist (31 April, 24:00).
    const std::optional<Calendar::Day> day = calendar.day(*milliseconds + nanoseconds / 1'000'000);
    if (!day || day->day != wallTime->wallTime.day.day)
        return std::nullopt;
    return DateInput{*milliseconds, nanoseconds, wallTime->fractionDigits.has_value()};
}

} // namespace

std::string timestampToDate(std::string_view text, std::string_view timeZone)
{
    const std::optional<TimestampText> parts = timestampText(TextTransforms::trimmedText(text));
    if (!parts)
        throw TransformError::notApplicable("timestamp.toDate");
    // The pattern admits the digits of every script; only ASCII ones have a value here.
    if (!allASCIIDigits(parts->integerDigits) || !allASCIIDigits(parts->fractionDigits))
        throw outOfRange();

    std::int64_t value = 0;
    std::from_chars(parts->integerDigits.data(), parts->integerDigits.data() + parts->integerDigits.size(), value);
    std::int64_t seconds = value;
    std::string fraction(parts->fractionDigits);
    if (parts->integerDigits.size() >= 16) {
        seconds = value / 1'000'000;
        fraction = paddedRemainder(value % 1'000'000, 6);
    } else if (parts->integerDigits.size() >= 13) {
        seconds = value / 1'000;
        fraction = paddedRemainder(value % 1'000, 3);
    }
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (seconds > largestSeconds)
        throw outOfRange();

    std::int64_t instant = seconds;
    if (parts->negative) {
        instant = fraction.empty() ? -seconds : -1 - seconds;
        if (!fraction.empty())
            fraction = complement(fraction);
    }
    // Within ±253,402,300,800 seconds the writer always has a text.
    std::string date = ISO8601Writer(timeZone).text(instant).value_or("");
    const std::size_t zone = date.find_last_of("+-Z");
    if (!fraction.empty() && zone != std::string::npos && date.substr(0, zone).find('T') != std::string::npos)
        date.insert(zone, "." + fraction);
    return date;
}

std::string dateToTimestamp(std::string_view text, std::string_view timeZone)
{
    const std::optional<DateInput> date = readDateInput(TextTransforms::trimmedText(text), timeZone);
    if (!date)
        throw TransformError::notApplicable("date.toTimestamp");
    if (!date->hasFraction)
        return std::to_string(floorDivision(date->milliseconds, 1000));
    const std::int64_t whole = date->milliseconds + date->nanoseconds / 1'000'000;
    const std::int64_t remainder = date->nanoseconds % 1'000'000;
    // Halves away from zero: up from a positive time, toward the earlier millisecond below zero.
    const bool roundsUp = whole >= 0 ? remainder >= 500'000 : remainder > 500'000;
    return std::to_string(whole + (roundsUp ? 1 : 0));
}

} // namespace tavlo
