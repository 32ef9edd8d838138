// Offset terms read one after another; the sum is applied with the text layer's calendar.
#include "TavloSnippets/TemplateDateOffset.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Calendar.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace tavlo {

namespace {

constexpr std::int64_t largestAmount = 100'000;

// The component a unit adds to and how many of it one unit is; none for an unknown unit.
std::optional<std::pair<std::optional<std::int64_t> DateComponents::*, std::int64_t>> componentOf(std::string_view unit)
{
    if (unit == "y")
        return std::pair{&DateComponents::year, 1};
    if (unit == "m")
        return std::pair{&DateComponents::month, 1};
    if (unit == "w")
        return std::pair{&DateComponents::day, 7};
    if (unit == "d")
        return std::pair{&DateComponents::day, 1};
    if (unit == "h")
        return std::pair{&DateComponents::hour, 1};
    if (unit == "min")
        return std::pair{&DateComponents::minute, 1};
    if (unit == "s")
        return std::pair{&DateComponents::second, 1};
    return std::nullopt;
}

} // namespace

std::optional<DateComponents> parseDateOffset(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    DateComponents components;
    while (!text.empty()) {
        const char sign = text.front();
        if (sign != '+' && sign != '-')
            return std::nullopt;
        text.remove_prefix(1);

        std::size_t digits = 0;
        std::int64_t amount = 0;
        for (; digits < text.size() && ASCIIBytes::isDigit(text[digits]); ++digits) {
            amount = amount * 10 + (text[digits] - '0');
            if (amount > largestAmount)
                return std::nullopt;
        }
        if (digits == 0)
            return std::nullopt;
        text.remove_prefix(digits);

        std::size_t letters = 0;
        while (letters < text.size() && ASCIIBytes::isLetter(text[letters]))
            ++letters;
        const auto component = componentOf(text.substr(0, letters));
        if (!component)
            return std::nullopt;
        text.remove_prefix(letters);

        std::optional<std::int64_t>& field = components.*(component->first);
        const std::int64_t term = (sign == '-' ? -amount : amount) * component->second;
        std::int64_t sum = 0;
        // Terms are small, but their number is not: a sum beyond 64 bits is no offset anyone means.
        if (__builtin_add_overflow(field.value_or(0), term, &sum))
            return std::nullopt;
        field = sum;
    }
    return components;
}

std::optional<Timestamp> addingDateOffset(const DateComponents& offset, Timestamp now, std::string_view locale, std::string_view timeZone)
{
    const std::array<std::pair<Calendar::Unit, std::optional<std::int64_t>>, 6> steps{{
        {Calendar::Unit::year, offset.year},
        {Calendar::Unit::month, offset.month},
        {Calendar::Unit::day, offset.day},
        {Calendar::Unit::hour, offset.hour},
        {Calendar::Unit::minute, offset.minute},
        {Calendar::Unit::second, offset.second},
    }};
    const Calendar calendar(timeZone, locale);
    std::int64_t instant = now.milliseconds;
    for (const auto& [unit, amount] : steps) {
        if (!amount || *amount == 0)
            continue;
        // The calendar adds 32-bit amounts; terms of many units can sum beyond them.
        if (*amount > std::numeric_limits<std::int32_t>::max() || *amount < std::numeric_limits<std::int32_t>::min())
            return std::nullopt;
        const std::optional<std::int64_t> moved = calendar.adding(unit, static_cast<std::int32_t>(*amount), instant);
        if (!moved)
            return std::nullopt;
        instant = *moved;
    }
    return Timestamp(instant);
}

} // namespace tavlo
