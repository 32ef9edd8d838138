// Enumerations whose cases stand for a raw value: a text (kinds stored as "richText") or an integer
// (grades stored as 0 to 3).
//
// Each such enumeration specialises RawValues beside its declaration, so its stored texts live in one
// table; the lookups below and the JSON coders read that table.
//   Text raw values:    static constexpr std::array<std::string_view, N> texts, one per case in
//                       declaration order; the enumerators must be 0 ... N-1.
//   Integer raw values: static constexpr std::array<Enum, N> cases in declaration order; the raw value
//                       of a case is its underlying integer.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tavlo {

template <typename Enum>
struct RawValues;

template <typename Enum>
concept TextRawValueEnum = std::is_enum_v<Enum> && requires { RawValues<Enum>::texts; };

template <typename Enum>
concept IntegerRawValueEnum = std::is_enum_v<Enum> && requires { RawValues<Enum>::cases; };

template <typename Enum>
concept RawValueEnum = TextRawValueEnum<Enum> || IntegerRawValueEnum<Enum>;

template <TextRawValueEnum Enum>
constexpr std::string_view rawValue(Enum value)
{
    auto index = static_cast<std::size_t>(value);
    assert(index < RawValues<Enum>::texts.size());
    return RawValues<Enum>::texts[index];
}

template <IntegerRawValueEnum Enum>
constexpr std::int64_t rawValue(Enum value)
{
    return static_cast<std::int64_t>(value);
}

// The case whose raw text is exactly `text` (letter case and spaces count); none for any other text.
template <TextRawValueEnum Enum>
constexpr std::optional<Enum> fromRawValue(std::string_view text)
{
    const auto& texts = RawValues<Enum>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index] == text)
            return static_cast<Enum>(index);
    }
    return std::nullopt;
}

template <IntegerRawValueEnum Enum>
constexpr std::optional<Enum> fromRawValue(std::int64_t raw)
{
    for (Enum candidate : RawValues<Enum>::cases) {
        if (rawValue(candidate) == raw)
            return candidate;
    }
    return std::nullopt;
}

// Every case in declaration order.
template <TextRawValueEnum Enum>
constexpr auto allCases()
{
    std::array<Enum, RawValues<Enum>::texts.size()> cases{};
    for (std::size_t index = 0; index < cases.size(); ++index)
        cases[index] = static_cast<Enum>(index);
    return cases;
}

template <IntegerRawValueEnum Enum>
constexpr auto allCases()
{
    return RawValues<Enum>::cases;
}

} // namespace tavlo
