// The single-value coders, records' readers and writers, and JSON text parsing.
#include "TavloDomain/JSONCoding.h"

#include "Platform/Text/Base64.h"

#include <cassert>
#include <cmath>

#include <nlohmann/json.hpp>

namespace tavlo {

using Kind = JSONDecodingError::Kind;

namespace {

[[noreturn]] void throwTypeMismatch(std::string_view expected, const nlohmann::json& found)
{
    throw JSONDecodingError(Kind::typeMismatch, "Expected " + std::string(expected) + " but found " + found.type_name() + ".");
}

[[noreturn]] void throwOutOfRange(const nlohmann::json& number)
{
    throw JSONDecodingError(Kind::dataCorrupted, "The number " + number.dump() + " is out of range for this field.");
}

// The value of a float where an integer is expected: other writers may spell a whole number with a
// fraction or exponent ("3.0", "1e3"), but a fraction that is not zero fails.
double wholeFloat(const nlohmann::json& json)
{
    double value = json.get<double>();
    if (value != std::trunc(value))
        throw JSONDecodingError(Kind::dataCorrupted, "The number " + json.dump() + " is not a whole number.");
    return value;
}

} // namespace

nlohmann::json parseJSONText(std::string_view text)
{
    nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maximumJSONDepth)
            throw JSONDecodingError(Kind::dataCorrupted,
                                    "The JSON text is nested more than " + std::to_string(maximumJSONDepth) + " levels deep.");
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::parse_error& error) {
        throw JSONDecodingError(Kind::dataCorrupted, std::string("The text is not valid JSON: ") + error.what());
    }
}

std::string formatJSONText(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace jsoncoding {

void encodeBool(nlohmann::json& target, bool value)
{
    target = value;
}

void encodeSigned(nlohmann::json& target, std::int64_t value)
{
    target = value;
}

void encodeUnsigned(nlohmann::json& target, std::uint64_t value)
{
    target = value;
}

void encodeDouble(nlohmann::json& target, double value)
{
    if (!std::isfinite(value))
        throw JSONEncodingError("Cannot write the floating-point value " + std::to_string(value)
                                + " as JSON: only finite numbers can be written.");
    target = value;
}

void encodeText(nlohmann::json& target, std::string_view value)
{
    target = value;
}

void encodeBytes(nlohmann::json& target, std::span<const std::uint8_t> bytes)
{
    target = base64Encoded(bytes);
}

void encodeDuration(nlohmann::json& target, Duration value)
{
    auto count = value.attosecondCount();
    // The upper half keeps the sign (arithmetic shift); the lower half is the plain low 64 bits.
    auto upper = static_cast<std::int64_t>(count >> 64);
    auto lower = static_cast<std::uint64_t>(static_cast<unsigned __int128>(count));
    target = nlohmann::json::array({upper, lower});
}

void encodeDigest(nlohmann::json& target, const Digest& value)
{
    JSONObjectWriter(target).required("bytes", std::vector<std::uint8_t>(value.bytes().begin(), value.bytes().end()));
}

void encodeURL(nlohmann::json& target, const URL& value)
{
    target = value.text();
}

void beginArray(nlohmann::json& target)
{
    target = nlohmann::json::array();
}

nlohmann::json& appendElement(nlohmann::json& array)
{
    assert(array.is_array());
    array.emplace_back();
    return array.back();
}

bool decodeBool(const nlohmann::json& json)
{
    if (!json.is_boolean())
        throwTypeMismatch("a boolean", json);
    return json.get<bool>();
}

namespace {

// A whole number written as a float ("3.0", "1e3"), read only below 2^53, where whole doubles lie
// one apart and so stand for the number written. From 2^53 on a double may stand for a neighbour
// of it, and an integer written without fraction that does not fit 64 bits arrives as such a
// double too (-9223372036854775809 as exactly -2^63): both are refused rather than rounded.
std::int64_t exactWholeFloat(const nlohmann::json& json)
{
    constexpr double twoToThe53 = 9007199254740992.0;
    const double value = wholeFloat(json);
    if (!(std::fabs(value) < twoToThe53))
        throwOutOfRange(json);
    return static_cast<std::int64_t>(value);
}

} // namespace

std::int64_t decodeSigned(const nlohmann::json& json, std::int64_t minimum, std::int64_t maximum)
{
    assert(minimum <= 0 && maximum >= 0);
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(maximum))
            throwOutOfRange(json);
        return static_cast<std::int64_t>(value);
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (value < minimum || value > maximum)
            throwOutOfRange(json);
        return value;
    }
    if (json.is_number_float()) {
        const std::int64_t whole = exactWholeFloat(json);
        if (whole < minimum || whole > maximum)
            throwOutOfRange(json);
        return whole;
    }
    throwTypeMismatch("an integer", json);
}

std::uint64_t decodeUnsigned(const nlohmann::json& json, std::uint64_t maximum)
{
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > maximum)
            throwOutOfRange(json);
        return value;
    }
    if (json.is_number_integer())
        throwOutOfRange(json); // a negative number
    if (json.is_number_float()) {
        const std::int64_t whole = exactWholeFloat(json);
        if (whole < 0 || static_cast<std::uint64_t>(whole) > maximum)
            throwOutOfRange(json);
        return static_cast<std::uint64_t>(whole);
    }
    throwTypeMismatch("an unsigned integer", json);
}

double decodeDouble(const nlohmann::json& json)
{
    if (!json.is_number())
        throwTypeMismatch("a number", json);
    return json.get<double>();
}

std::string decodeText(const nlohmann::json& json)
{
    if (!json.is_string())
        throwTypeMismatch("a string", json);
    return json.get_ref<const std::string&>();
}

std::vector<std::uint8_t> decodeBytes(const nlohmann::json& json)
{
    if (!json.is_string())
        throwTypeMismatch("a Base64 string", json);
    auto bytes = base64Decoded(json.get_ref<const std::string&>());
    if (!bytes)
        throw JSONDecodingError(Kind::dataCorrupted, "The string is not valid Base64.");
    return std::move(*bytes);
}

Duration decodeDuration(const nlohmann::json& json)
{
    if (arraySize(json) != 2)
        throw JSONDecodingError(Kind::dataCorrupted,
                                "A duration must be an array of two integers: the upper and lower 64 bits of its attoseconds.");
    std::int64_t upper = 0;
    std::uint64_t lower = 0;
    try {
        upper = decodeSigned(json[0], std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    } catch (const JSONDecodingError& error) {
        throw error.atIndex(0);
    }
    try {
        lower = decodeUnsigned(json[1], std::numeric_limits<std::uint64_t>::max());
    } catch (const JSONDecodingError& error) {
        throw error.atIndex(1);
    }
    auto count = static_cast<__int128>(static_cast<unsigned __int128>(static_cast<__int128>(upper)) << 64 | lower);
    return Duration::attoseconds(count);
}

Digest decodeDigest(const nlohmann::json& json)
{
    auto bytes = JSONObjectReader(json).required<std::vector<std::uint8_t>>("bytes");
    return Digest::decoded(bytes);
}

URL decodeURL(const nlohmann::json& json)
{
    std::string text = decodeText(json);
    auto url = URL::parse(text);
    if (!url)
        throw JSONDecodingError(Kind::dataCorrupted, "\"" + text + "\" is not a valid URL.");
    return std::move(*url);
}

std::size_t arraySize(const nlohmann::json& json)
{
    if (!json.is_array())
        throwTypeMismatch("an array", json);
    return json.size();
}

const nlohmann::json& arrayElement(const nlohmann::json& array, std::size_t index)
{
    assert(array.is_array() && index < array.size());
    return array[index];
}

void throwUnknownRawValue(std::string_view text)
{
    throw JSONDecodingError(Kind::dataCorrupted, "The string \"" + std::string(text) + "\" names no case of this enumeration.");
}

void throwUnknownRawValue(std::int64_t raw)
{
    throw JSONDecodingError(Kind::dataCorrupted, "The number " + std::to_string(raw) + " names no case of this enumeration.");
}

void throwOddMapArray()
{
    throw JSONDecodingError(Kind::dataCorrupted, "A map must be an array of alternating keys and values, with an even number of elements.");
}

} // namespace jsoncoding

JSONObjectWriter::JSONObjectWriter(nlohmann::json& target) : object_(target)
{
    object_ = nlohmann::json::object();
}

nlohmann::json& JSONObjectWriter::member(std::string_view key)
{
    return object_[std::string(key)];
}

JSONObjectReader::JSONObjectReader(const nlohmann::json& json) : object_(json)
{
    if (!json.is_object())
        throwTypeMismatch("an object", json);
}

const nlohmann::json& JSONObjectReader::requiredMember(std::string_view key) const
{
    auto found = object_.find(key);
    if (found == object_.end())
        throw JSONDecodingError(Kind::keyNotFound, "The required key is missing.", std::string(key));
    if (found->is_null())
        throw JSONDecodingError(Kind::valueNotFound, "The required value is null.", std::string(key));
    return *found;
}

const nlohmann::json* JSONObjectReader::presentMember(std::string_view key) const
{
    auto found = object_.find(key);
    if (found == object_.end() || found->is_null())
        return nullptr;
    return &*found;
}

JSONObjectWriter writeCase(nlohmann::json& target, std::string_view caseName)
{
    target = nlohmann::json::object();
    return JSONObjectWriter(target[std::string(caseName)]);
}

JSONCaseReader::JSONCaseReader(const nlohmann::json& json, std::span<const std::string_view> caseNames)
    : JSONCaseReader(find(json, caseNames))
{
}

JSONCaseReader::JSONCaseReader(std::size_t caseIndex, std::string_view caseName, const nlohmann::json& payload)
    : caseIndex_(caseIndex), caseName_(caseName), payload_(payload)
{
}

JSONCaseReader JSONCaseReader::find(const nlohmann::json& json, std::span<const std::string_view> caseNames)
{
    if (!json.is_object())
        throwTypeMismatch("an object", json);
    std::optional<std::size_t> found;
    std::size_t matches = 0;
    for (std::size_t index = 0; index < caseNames.size(); ++index) {
        if (json.contains(caseNames[index])) {
            found = index;
            ++matches;
        }
    }
    if (matches != 1)
        throw JSONDecodingError(Kind::typeMismatch, "Invalid number of keys found, expected one.");
    std::string_view caseName = caseNames[*found];
    const nlohmann::json& payload = *json.find(caseName);
    try {
        return JSONCaseReader(*found, caseName, payload);
    } catch (const JSONDecodingError& error) {
        throw error.underKey(caseName);
    }
}

} // namespace tavlo
