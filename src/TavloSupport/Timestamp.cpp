// Date conversions, arithmetic and the JSON form of Timestamp.
#include "TavloSupport/Timestamp.h"

#include <cassert>
#include <cmath>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

// 2^63 as a double: millisecond values must lie strictly between its negation and it, which
// keeps every conversion to 64 bits defined.
constexpr double twoToThe63 = 9223372036854775808.0;

} // namespace

Timestamp Timestamp::fromDate(double secondsSince1970)
{
    const std::optional<Timestamp> timestamp = fromDateIfRepresentable(secondsSince1970);
    assert(timestamp && "Timestamp.fromDate needs a finite date within 64-bit milliseconds");
    return timestamp.value_or(Timestamp());
}

std::optional<Timestamp> Timestamp::fromDateIfRepresentable(double secondsSince1970)
{
    const double milliseconds = std::floor(secondsSince1970 * 1000.0);
    if (!(std::isfinite(milliseconds) && milliseconds > -twoToThe63 && milliseconds < twoToThe63))
        return std::nullopt;
    return Timestamp(static_cast<std::int64_t>(milliseconds));
}

Timestamp Timestamp::advanced(Duration by) const
{
    // Whole seconds and the attosecond rest share the duration's sign, so truncating the rest
    // to milliseconds truncates toward zero as a whole.
    std::int64_t secondsPart = 0;
    std::int64_t result = 0;
    bool overflow = __builtin_mul_overflow(by.wholeSeconds(), std::int64_t{1000}, &secondsPart);
    overflow |= __builtin_add_overflow(milliseconds, secondsPart, &result);
    overflow |= __builtin_add_overflow(result, by.attosecondRemainder() / 1'000'000'000'000'000, &result);
    assert(!overflow && "Timestamp.advanced overflowed 64 bits");
    (void)overflow;
    return Timestamp(result);
}

Timestamp Timestamp::advancedSaturating(Duration by) const
{
    // The attosecond count is at most 2^127, so its millisecond part (2^127 / 10^15 < 2^78) plus
    // a 64-bit value cannot overflow 128 bits.
    const __int128 sum = static_cast<__int128>(milliseconds) + by.attosecondCount() / 1'000'000'000'000'000;
    if (sum > INT64_MAX)
        return Timestamp(INT64_MAX);
    if (sum < INT64_MIN)
        return Timestamp(INT64_MIN);
    return Timestamp(static_cast<std::int64_t>(sum));
}

void to_json(nlohmann::json& json, const Timestamp& timestamp)
{
    json = timestamp.milliseconds;
}

void from_json(const nlohmann::json& json, Timestamp& timestamp)
{
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw nlohmann::json::out_of_range::create(406, "A timestamp does not fit in 64 signed bits", &json);
    if (json.is_number_integer()) {
        timestamp = Timestamp(json.get<std::int64_t>());
        return;
    }
    // A number written with a decimal point still counts when its value is whole.
    if (json.is_number_float()) {
        double value = json.get<double>();
        if (std::trunc(value) == value && value >= -twoToThe63 && value < twoToThe63) {
            timestamp = Timestamp(static_cast<std::int64_t>(value));
            return;
        }
        throw nlohmann::json::type_error::create(302, "A timestamp must be a whole number of milliseconds", &json);
    }
    throw nlohmann::json::type_error::create(
        302, std::string("A timestamp must be an integer count of milliseconds, not ") + json.type_name(), &json);
}

} // namespace tavlo
