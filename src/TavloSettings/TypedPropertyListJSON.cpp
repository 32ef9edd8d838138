// The readable on-disk form of preference values.
#include "TavloSettings/TypedPropertyListJSON.h"

#include "TavloDomain/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace tavlo::TypedPropertyListJSON {
namespace {

using nlohmann::json;

// These names are the stored format itself: encode writes them and decodeNested compares them
// exactly, case included. Renaming one would make values already saved under the old name fail as
// an unknown kind.
constexpr const char* kBoolean = "bool";
constexpr const char* kInteger = "integer";
constexpr const char* kReal = "real";
constexpr const char* kString = "string";
constexpr const char* kData = "data";
constexpr const char* kDate = "date";
constexpr const char* kArray = "array";
constexpr const char* kDictionary = "dictionary";

// "2024-05-01T12:00:00.000Z": UTC, always with milliseconds.
std::string dateText(Timestamp date)
{
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(date.milliseconds)};
    // Rounding down, not towards zero, keeps the time of day from going negative before 1970. For
    // -1 ms the day is -1 (1969-12-31) and the clock holds the remaining 86399999 ms, which prints
    // as 23:59:59.999.
    const sys_days day = floor<days>(time);
    const year_month_day calendar{day};
    const hh_mm_ss<milliseconds> clock{time - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(calendar.year()),
                  static_cast<unsigned>(calendar.month()), static_cast<unsigned>(calendar.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
                  static_cast<int>(clock.subseconds().count()));
    return text;
}

// Reads `count` decimal digits at `position`.
std::optional<int> digitsAt(const std::string& text, std::size_t position, std::size_t count)
{
    // Running past the end gives nothing, as does a character that is not a digit, so signs and
    // spaces are refused too. "05" gives 0, then 0 * 10 + 5 = 5. The callers ask for at most four
    // digits, so the int cannot overflow.
    if (position + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t index = position; index < position + count; ++index) {
        if (text[index] < '0' || text[index] > '9')
            return std::nullopt;
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

// Accepts exactly "YYYY-MM-DDTHH:MM:SSZ" or "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::optional<Timestamp> parseDate(const std::string& text)
{
    using namespace std::chrono;
    // The two accepted forms are 20 and 24 characters long. Settling the length first is what
    // keeps the fixed indexes below, up to 19, inside the text.
    const bool withMilliseconds = text.size() == 24;
    if (text.size() != 20 && !withMilliseconds)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text.back() != 'Z')
        return std::nullopt;
    if (withMilliseconds && text[19] != '.')
        return std::nullopt;
    const auto yearValue = digitsAt(text, 0, 4);
    const auto monthValue = digitsAt(text, 5, 2);
    const auto dayValue = digitsAt(text, 8, 2);
    const auto hourValue = digitsAt(text, 11, 2);
    const auto minuteValue = digitsAt(text, 14, 2);
    const auto secondValue = digitsAt(text, 17, 2);
    const auto millisecondValue = withMilliseconds ? digitsAt(text, 20, 3) : std::optional<int>(0);
    if (!yearValue || !monthValue || !dayValue || !hourValue || !minuteValue || !secondValue || !millisecondValue)
        return std::nullopt;
    const year_month_day calendar{year{*yearValue}, month{static_cast<unsigned>(*monthValue)}, day{static_cast<unsigned>(*dayValue)}};
    // The parts can be well-formed digits and still name no real moment: 2023-02-29 fails
    // calendar.ok(), and hour 24 or second 60 fails the range tests. This has to come before the
    // conversion to sys_days, which needs a valid date.
    if (!calendar.ok() || *hourValue > 23 || *minuteValue > 59 || *secondValue > 59)
        return std::nullopt;
    // Adding milliseconds makes that the unit of the whole sum, so count() is what Timestamp
    // takes. "1970-01-02T00:00:01.500Z" gives 86400000 + 1500 = 86401500.
    const auto time =
        sys_days{calendar} + hours{*hourValue} + minutes{*minuteValue} + seconds{*secondValue} + milliseconds{*millisecondValue};
    return Timestamp(time.time_since_epoch().count());
}

// JSON has no literal for NaN or the infinities, and the library would write them as null, so they
// travel as strings that realValue turns back into numbers.
json realJSON(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    return value;
}

double realValue(const json& value)
{
    // Whole numbers are taken as well, so a hand-edited {"real": 12} reads as 12.0. The
    // comparisons below are simply false for a value that is not a string, which leaves booleans,
    // null and other text to the throw.
    if (value.is_number_float() || value.is_number_integer())
        return value.get<double>();
    if (value == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (value == "inf")
        return std::numeric_limits<double>::infinity();
    if (value == "-inf")
        return -std::numeric_limits<double>::infinity();
    throw FormatError("a \"real\" holds a number, \"nan\", \"inf\" or \"-inf\"");
}

// Settings nest two or three levels; the bound keeps a hostile file from exhausting the stack.
constexpr int maximumNesting = 64;

// Declared ahead because decode, which sits outside the unnamed namespace, calls it before its
// definition.
PropertyListValue decodeNested(const json& typed, int depth);

} // namespace

// Tries each kind in turn and wraps the match in an object with one member, named after the kind.
// The nested braces matter: a list holding one pair whose first part is a string becomes a JSON
// object, so 250 becomes {"integer": 250}. Arrays and dictionaries call encode again for their
// elements, so nested values carry their kinds too.
json encode(const PropertyListValue& value)
{
    if (const auto* boolean = value.boolean())
        return {{kBoolean, *boolean}};
    if (const auto* integer = value.integer())
        return {{kInteger, *integer}};
    if (const auto* real = value.real())
        return {{kReal, realJSON(*real)}};
    if (const auto* string = value.string())
        return {{kString, *string}};
    if (const auto* data = value.data()) {
        json text;
        jsoncoding::encodeBytes(text, *data);
        return {{kData, std::move(text)}};
    }
    if (const auto* date = value.date())
        return {{kDate, dateText(*date)}};
    if (const auto* array = value.array()) {
        // Starting from an explicit array keeps an empty one as []; a default json would stay
        // null, which decodeNested refuses. The dictionary below starts from an explicit object
        // for the same reason.
        json elements = json::array();
        for (const auto& element : *array)
            elements.push_back(encode(element));
        return {{kArray, std::move(elements)}};
    }
    const auto* dictionary = value.dictionary();
    assert(dictionary);
    json members = json::object();
    for (const auto& [key, member] : *dictionary)
        members[key] = encode(member);
    return {{kDictionary, std::move(members)}};
}

PropertyListValue decode(const json& typed)
{
    return decodeNested(typed, 0);
}

namespace {

// Reverses encode. A branch is taken when the kind's name and the JSON type of its value both fit.
// A failure in a nested element passes straight up, so one bad element makes the whole outer value
// fail instead of being dropped from it.
PropertyListValue decodeNested(const json& typed, int depth)
{
    // The outermost value has depth 0, so a value inside 64 containers is still read and one
    // inside 65 is refused.
    if (depth > maximumNesting)
        throw FormatError("values are nested more than " + std::to_string(maximumNesting) + " levels deep");
    // Exactly one member is required: {} names no kind and two members would be ambiguous. It also
    // makes the begin() below point at a real member.
    if (!typed.is_object() || typed.size() != 1)
        throw FormatError("a value is an object with one member naming its kind, such as {\"integer\": 250}");
    const auto member = typed.begin();
    const std::string& kind = member.key();
    const json& value = member.value();
    if (kind == kBoolean && value.is_boolean())
        return value.get<bool>();
    if (kind == kInteger && value.is_number_integer()) {
        // The parser holds non-negative numbers as unsigned, so 9223372036854775808 arrives intact
        // but is one above the signed maximum. Without this test the conversion below would turn
        // it into a negative number.
        constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > largest)
            throw FormatError("an \"integer\" must fit in 64 signed bits");
        return value.get<std::int64_t>();
    }
    // The JSON type is not tested here because realValue does that itself and throws for what it
    // cannot read.
    if (kind == kReal)
        return realValue(value);
    if (kind == kString && value.is_string())
        return value.get<std::string>();
    if (kind == kData && value.is_string()) {
        // The error is translated because UserDefaults::parse sets aside a single entry on
        // FormatError alone; another exception type would make it give up on the whole file.
        try {
            return jsoncoding::decodeBytes(value);
        } catch (const JSONDecodingError&) {
            throw FormatError("\"data\" holds standard Base64 text");
        }
    }
    if (kind == kDate && value.is_string()) {
        const auto date = parseDate(value.get<std::string>());
        if (!date)
            throw FormatError("a \"date\" is UTC text such as \"2024-05-01T12:00:00.000Z\"");
        return *date;
    }
    if (kind == kArray && value.is_array()) {
        PropertyListValue::Array elements;
        elements.reserve(value.size());
        for (const auto& element : value)
            elements.push_back(decodeNested(element, depth + 1));
        return elements;
    }
    if (kind == kDictionary && value.is_object()) {
        PropertyListValue::Dictionary members;
        for (const auto& [key, member] : value.items())
            members.emplace(key, decodeNested(member, depth + 1));
        return members;
    }
    // Known kinds end up here too when their value has the wrong type: {"integer": 12.0} holds a
    // float and {"bool": 1} a number.
    throw FormatError("unknown kind or wrong JSON type under \"" + kind
                      + "\"; kinds are bool, integer, real, string, data, date, array and dictionary");
}

} // namespace
} // namespace tavlo::TypedPropertyListJSON
