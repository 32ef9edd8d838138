// The JSON form of the domain's records: one set of rules, kept here and nowhere else.
//
// A record is an object with one member per field, keyed by the field's name. A required field is
// always written, and on input must be present and not null; an absent optional is left out, and a
// missing key or a null reads as absent; unknown members are ignored. A boolean is never read from a
// number, an integer must be whole and within its type's range, and NaN or an infinite float cannot
// be written. Byte buffers (std::vector<std::uint8_t>) are standard Base64 text, a URL its absolute
// text, a Timestamp the bare number of milliseconds, a Digest {"bytes": Base64}, a Duration the pair
// [upper 64 bits signed, lower 64 bits unsigned] of its attosecond count. A list or set is an array.
// An enumeration with raw values (RawValueEnum.h) is its raw value; one whose cases carry values is an
// object with one member named after the case, holding an object with the value under "_0" (empty for
// a case without value). A map (keyed by an enumeration) is a flat array alternating key and value.
//
// A type with a JSON form declares beside itself, and defines in its .cpp:
//     void to_json(nlohmann::json& json, const T& value);
//     T from_json(const nlohmann::json& json, JSONTag<T>);
// building them from JSONObjectWriter / JSONObjectReader (records) or writeCase / JSONCaseReader
// (enumerations with values). from_json returns the value because identifiers, and the records that
// hold them, have no empty state to decode into. Decode through decodeJSON<T>, never json.get<T>():
// it applies the rules above and reports the path of the failing value (JSONDecodingError).
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/ContainerTraits.h"
#include "TavloDomain/JSONDecodingError.h"
#include "TavloDomain/JSONEncodingError.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSupport/Digest.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

// Selects the decoder of T: from_json(json, JSONTag<T>{}).
template <typename T> struct JSONTag {
};

// Text from outside (a stored rule, a socket frame, an archive line) parses only when it is valid
// JSON nested at most this deep, so hostile input cannot exhaust the stack of the recursive decoders.
inline constexpr int maximumJSONDepth = 512;

// Parses JSON text; invalid or too deeply nested text fails with JSONDecodingError (dataCorrupted).
nlohmann::json parseJSONText(std::string_view text);
// Compact JSON text; bytes that are not UTF-8 inside strings are written as U+FFFD.
std::string formatJSONText(const nlohmann::json& json);

// The coders of single values, out of line so that headers need no full JSON type.
namespace jsoncoding {
void encodeBool(nlohmann::json& target, bool value);
void encodeSigned(nlohmann::json& target, std::int64_t value);
void encodeUnsigned(nlohmann::json& target, std::uint64_t value);
void encodeDouble(nlohmann::json& target, double value);
void encodeText(nlohmann::json& target, std::string_view value);
void encodeBytes(nlohmann::json& target, std::span<const std::uint8_t> bytes);
void encodeDuration(nlohmann::json& target, Duration value);
void encodeDigest(nlohmann::json& target, const Digest& value);
void encodeURL(nlohmann::json& target, const URL& value);
// Makes `target` an empty array, then gives the slot of each new element.
void beginArray(nlohmann::json& target);
nlohmann::json& appendElement(nlohmann::json& array);

bool decodeBool(const nlohmann::json& json);
std::int64_t decodeSigned(const nlohmann::json& json, std::int64_t minimum, std::int64_t maximum);
std::uint64_t decodeUnsigned(const nlohmann::json& json, std::uint64_t maximum);
double decodeDouble(const nlohmann::json& json);
std::string decodeText(const nlohmann::json& json);
std::vector<std::uint8_t> decodeBytes(const nlohmann::json& json);
Duration decodeDuration(const nlohmann::json& json);
Digest decodeDigest(const nlohmann::json& json);
URL decodeURL(const nlohmann::json& json);
// The number of elements of an array; any other kind of value fails.
std::size_t arraySize(const nlohmann::json& json);
const nlohmann::json& arrayElement(const nlohmann::json& array, std::size_t index);
[[noreturn]] void throwUnknownRawValue(std::string_view text);
[[noreturn]] void throwUnknownRawValue(std::int64_t raw);
[[noreturn]] void throwOddMapArray();
} // namespace jsoncoding

template <typename T> void encodeJSON(nlohmann::json& target, const T& value);
template <typename T> T decodeJSON(const nlohmann::json& json);

// Writes the members of one record.
class JSONObjectWriter {
public:
    // `target` becomes an empty object.
    explicit JSONObjectWriter(nlohmann::json& target);

    template <typename T> void required(std::string_view key, const T& value) { encodeJSON(member(key), value); }

    // An absent value writes nothing, never null.
    template <typename T> void optional(std::string_view key, const std::optional<T>& value)
    {
        if (value)
            encodeJSON(member(key), *value);
    }

private:
    nlohmann::json& member(std::string_view key);
    nlohmann::json& object_;
};

// Reads the members of one record; a failure names the member's key in front of the inner path.
class JSONObjectReader {
public:
    // Anything but an object fails (typeMismatch).
    explicit JSONObjectReader(const nlohmann::json& json);

    // A missing key (keyNotFound) or null (valueNotFound) fails.
    template <typename T> T required(std::string_view key) const
    {
        const nlohmann::json& value = requiredMember(key);
        try {
            return decodeJSON<T>(value);
        } catch (const JSONDecodingError& error) {
            throw error.underKey(key);
        }
    }

    // A missing key or null gives no value.
    template <typename T> std::optional<T> optional(std::string_view key) const
    {
        const nlohmann::json* value = presentMember(key);
        if (!value)
            return std::nullopt;
        try {
            return decodeJSON<T>(*value);
        } catch (const JSONDecodingError& error) {
            throw error.underKey(key);
        }
    }

private:
    const nlohmann::json& requiredMember(std::string_view key) const;
    const nlohmann::json* presentMember(std::string_view key) const;
    const nlohmann::json& object_;
};

// Writes {"caseName": {}} and returns the writer of the inner object.
JSONObjectWriter writeCase(nlohmann::json& target, std::string_view caseName);

// Writes {"caseName": {"_0": value}}.
template <typename T> void writeCase(nlohmann::json& target, std::string_view caseName, const T& value)
{
    writeCase(target, caseName).required("_0", value);
}

// Reads an enumeration whose cases carry values. Exactly one member of the object must name one of
// `caseNames` (others are ignored), else decoding fails with the type mismatch "Invalid number of keys
// found, expected one."; that member's value must be an object, even for a case without value. The
// names are usually a static table; they and `json` must outlive the reader.
class JSONCaseReader {
public:
    JSONCaseReader(const nlohmann::json& json, std::span<const std::string_view> caseNames);

    // The position of the case in `caseNames`.
    std::size_t caseIndex() const { return caseIndex_; }
    std::string_view caseName() const { return caseName_; }

    // The case's value, under "_0" unless the case labels it.
    template <typename T> T value(std::string_view key = "_0") const
    {
        try {
            return payload_.required<T>(key);
        } catch (const JSONDecodingError& error) {
            throw error.underKey(caseName_);
        }
    }

    // A labelled value the case may leave out; a missing key or null gives none.
    template <typename T> std::optional<T> optionalValue(std::string_view key) const
    {
        try {
            return payload_.optional<T>(key);
        } catch (const JSONDecodingError& error) {
            throw error.underKey(caseName_);
        }
    }

private:
    JSONCaseReader(std::size_t caseIndex, std::string_view caseName, const nlohmann::json& payload);
    static JSONCaseReader find(const nlohmann::json& json, std::span<const std::string_view> caseNames);

    std::size_t caseIndex_;
    std::string_view caseName_;
    JSONObjectReader payload_;
};

template <typename T> void encodeJSON(nlohmann::json& target, const T& value)
{
    using namespace jsoncoding;
    if constexpr (std::is_same_v<T, bool>) {
        encodeBool(target, value);
    } else if constexpr (TextRawValueEnum<T>) {
        encodeText(target, rawValue(value));
    } else if constexpr (IntegerRawValueEnum<T>) {
        encodeSigned(target, rawValue(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        encodeSigned(target, value);
    } else if constexpr (std::is_integral_v<T>) {
        encodeUnsigned(target, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        encodeDouble(target, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        encodeText(target, value);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        encodeBytes(target, value);
    } else if constexpr (std::is_same_v<T, Timestamp>) {
        encodeSigned(target, value.milliseconds);
    } else if constexpr (std::is_same_v<T, Duration>) {
        encodeDuration(target, value);
    } else if constexpr (std::is_same_v<T, Digest>) {
        encodeDigest(target, value);
    } else if constexpr (std::is_same_v<T, URL>) {
        encodeURL(target, value);
    } else if constexpr (ListType<T> || SetType<T>) {
        beginArray(target);
        for (const auto& element : value)
            encodeJSON(appendElement(target), element);
    } else if constexpr (MapType<T>) {
        static_assert(!std::is_convertible_v<typename T::key_type, std::string_view>,
                      "maps are written as flat arrays only when keyed by an enumeration or identifier");
        beginArray(target);
        for (const auto& [key, mapped] : value) {
            encodeJSON(appendElement(target), key);
            encodeJSON(appendElement(target), mapped);
        }
    } else {
        static_assert(!OptionalType<T>, "optionals are record members: use JSONObjectWriter::optional");
        to_json(target, value);
    }
}

template <typename T> T decodeJSON(const nlohmann::json& json)
{
    using namespace jsoncoding;
    if constexpr (std::is_same_v<T, bool>) {
        return decodeBool(json);
    } else if constexpr (TextRawValueEnum<T>) {
        std::string text = decodeText(json);
        if (auto value = fromRawValue<T>(text))
            return *value;
        throwUnknownRawValue(text);
    } else if constexpr (IntegerRawValueEnum<T>) {
        std::int64_t raw = decodeSigned(json, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        if (auto value = fromRawValue<T>(raw))
            return *value;
        throwUnknownRawValue(raw);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<T>(decodeSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(decodeUnsigned(json, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(decodeDouble(json));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return decodeText(json);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        return decodeBytes(json);
    } else if constexpr (std::is_same_v<T, Timestamp>) {
        return Timestamp(decodeSigned(json, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()));
    } else if constexpr (std::is_same_v<T, Duration>) {
        return decodeDuration(json);
    } else if constexpr (std::is_same_v<T, Digest>) {
        return decodeDigest(json);
    } else if constexpr (std::is_same_v<T, URL>) {
        return decodeURL(json);
    } else if constexpr (ListType<T> || SetType<T>) {
        T container;
        std::size_t count = arraySize(json);
        if constexpr (ListType<T>)
            container.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            try {
                container.insert(container.end(), decodeJSON<typename T::value_type>(arrayElement(json, index)));
            } catch (const JSONDecodingError& error) {
                throw error.atIndex(index);
            }
        }
        return container;
    } else if constexpr (MapType<T>) {
        T map;
        std::size_t count = arraySize(json);
        if (count % 2 != 0)
            throwOddMapArray();
        for (std::size_t index = 0; index < count; index += 2) {
            std::size_t failing = index;
            try {
                auto key = decodeJSON<typename T::key_type>(arrayElement(json, index));
                failing = index + 1;
                map.insert_or_assign(std::move(key), decodeJSON<typename T::mapped_type>(arrayElement(json, index + 1)));
            } catch (const JSONDecodingError& error) {
                throw error.atIndex(failing);
            }
        }
        return map;
    } else {
        static_assert(!OptionalType<T>, "optionals are record members: use JSONObjectReader::optional");
        return from_json(json, JSONTag<T>{});
    }
}

// Enumerations with raw values also convert through nlohmann's own assignment (json j = kind), so
// that no caller writes a kind as its enumerator number by mistake.
template <RawValueEnum Enum> void to_json(nlohmann::json& json, Enum value)
{
    encodeJSON(json, value);
}

} // namespace tavlo
