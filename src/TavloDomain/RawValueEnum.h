// Enumerations whose cases stand for a raw value: a text (kinds stored as "richText") or an integer
// (grades stored as 0 to 3).
//
// Each such enumeration specialises RawValues beside its declaration, so its stored texts live in one
// table; the lookups below and the JSON coders read that table.
//   Text raw values:    static constexpr std::array<std::string_view, N> texts, one per case in
//                       declaration order; the enumerators must be 0 ... N-1. A table with a text
//                       too few or too many fails to compile wherever the enumeration's raw values
//                       are used.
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
#include <utility>

namespace tavlo {

template <typename Enum> struct RawValues;

template <typename Enum>
concept TextRawValueEnum = std::is_enum_v<Enum> && requires
{
    RawValues<Enum>::texts;
};

template <typename Enum>
concept IntegerRawValueEnum = std::is_enum_v<Enum> && requires
{
    RawValues<Enum>::cases;
};

template <typename Enum>
concept RawValueEnum = TextRawValueEnum<Enum> || IntegerRawValueEnum<Enum>;

namespace detail {

// Whether the value is one of the enumeration's named cases. The language cannot ask this; GCC and
// Clang spell a named case in a function's signature by its name and any other value as a cast
// ("(tavlo::ContentKind)14").
template <auto Value> constexpr bool isNamedCase()
{
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "Value = ";
    constexpr std::size_t start = signature.find(marker);
    static_assert(start != std::string_view::npos, "this compiler spells template arguments differently");
    return signature[start + marker.size()] != '(';
}

// Cases 0 ... N-1 are named and N is not: the table has exactly one text per case.
template <typename Enum, std::size_t... Index> constexpr bool hasOneTextPerCase(std::index_sequence<Index...>)
{
    return (isNamedCase<static_cast<Enum>(Index)>() && ...) && !isNamedCase<static_cast<Enum>(sizeof...(Index))>();
}

} // namespace detail

// The table of texts, checked once per enumeration at compile time.
template <TextRawValueEnum Enum> constexpr const auto& rawValueTexts()
{
    constexpr auto& texts = RawValues<Enum>::texts;
    static_assert(detail::hasOneTextPerCase<Enum>(std::make_index_sequence<texts.size()>()),
                  "RawValues<Enum>::texts must hold one text for every case of the enumeration, in declaration order");
    return texts;
}

template <TextRawValueEnum Enum> constexpr std::string_view rawValue(Enum value)
{
    auto index = static_cast<std::size_t>(value);
    assert(index < rawValueTexts<Enum>().size());
    return rawValueTexts<Enum>()[index];
}

template <IntegerRawValueEnum Enum> constexpr std::int64_t rawValue(Enum value)
{
    return static_cast<std::int64_t>(value);
}

// The case whose raw text is exactly `text` (letter case and spaces count); none for any other text.
template <TextRawValueEnum Enum> constexpr std::optional<Enum> fromRawValue(std::string_view text)
{
    const auto& texts = rawValueTexts<Enum>();
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index] == text)
            return static_cast<Enum>(index);
    }
    return std::nullopt;
}

template <IntegerRawValueEnum Enum> constexpr std::optional<Enum> fromRawValue(std::int64_t raw)
{
    for (Enum candidate : RawValues<Enum>::cases) {
        if (rawValue(candidate) == raw)
            return candidate;
    }
    return std::nullopt;
}

// Every case in declaration order.
template <TextRawValueEnum Enum> constexpr auto allCases()
{
    std::array<Enum, rawValueTexts<Enum>().size()> cases{};
    for (std::size_t index = 0; index < cases.size(); ++index)
        cases[index] = static_cast<Enum>(index);
    return cases;
}

template <IntegerRawValueEnum Enum> constexpr auto allCases()
{
    return RawValues<Enum>::cases;
}

} // namespace tavlo
