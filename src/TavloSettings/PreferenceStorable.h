// How a setting's value type is written to the preference store and read back.
//
// PreferenceStorable<T> gives, for each type a setting can hold, the stored form
// (`preferenceValue`) and the strict reading of a stored value (`fromPreferenceValue`), which
// yields nothing when the stored value has the wrong kind or lies outside the type's domain. A
// boolean is read only from a boolean; an integer from any whole number that is not a boolean;
// a duration is stored as whole milliseconds, truncated toward zero; a set of a string-backed
// enumeration as the sorted array of its raw values, unknown names being skipped when read.
// Enumerations are stored by raw value, never by position.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSettings/PropertyListValue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavlo {

template <typename T> struct PreferenceStorable;

// The integer rule: an integer, or a real that is a whole number in [-2^63, 2^63).
std::optional<std::int64_t> wholeNumber(const PropertyListValue& stored);

template <> struct PreferenceStorable<bool> {
    static PropertyListValue preferenceValue(bool value) { return value; }
    static std::optional<bool> fromPreferenceValue(const PropertyListValue& stored);
};

template <> struct PreferenceStorable<std::int64_t> {
    static PropertyListValue preferenceValue(std::int64_t value) { return value; }
    static std::optional<std::int64_t> fromPreferenceValue(const PropertyListValue& stored) { return wholeNumber(stored); }
};

template <> struct PreferenceStorable<std::string> {
    static PropertyListValue preferenceValue(const std::string& value) { return value; }
    static std::optional<std::string> fromPreferenceValue(const PropertyListValue& stored);
};

template <> struct PreferenceStorable<std::vector<std::string>> {
    static PropertyListValue preferenceValue(const std::vector<std::string>& value);
    static std::optional<std::vector<std::string>> fromPreferenceValue(const PropertyListValue& stored);
};

template <> struct PreferenceStorable<Duration> {
    static PropertyListValue preferenceValue(Duration value) { return value.wholeMilliseconds(); }
    static std::optional<Duration> fromPreferenceValue(const PropertyListValue& stored);
};

template <TextRawValueEnum Enum> struct PreferenceStorable<Enum> {
    static PropertyListValue preferenceValue(Enum value) { return std::string(rawValue(value)); }
    static std::optional<Enum> fromPreferenceValue(const PropertyListValue& stored)
    {
        const auto* text = stored.string();
        return text ? fromRawValue<Enum>(*text) : std::nullopt;
    }
};

template <IntegerRawValueEnum Enum> struct PreferenceStorable<Enum> {
    static PropertyListValue preferenceValue(Enum value) { return rawValue(value); }
    static std::optional<Enum> fromPreferenceValue(const PropertyListValue& stored)
    {
        const auto number = wholeNumber(stored);
        return number ? fromRawValue<Enum>(*number) : std::nullopt;
    }
};

template <TextRawValueEnum Enum> struct PreferenceStorable<std::set<Enum>> {
    static PropertyListValue preferenceValue(const std::set<Enum>& members)
    {
        std::vector<std::string> names;
        for (const auto member : members)
            names.emplace_back(rawValue(member));
        std::sort(names.begin(), names.end());
        return PreferenceStorable<std::vector<std::string>>::preferenceValue(names);
    }
    static std::optional<std::set<Enum>> fromPreferenceValue(const PropertyListValue& stored)
    {
        const auto names = PreferenceStorable<std::vector<std::string>>::fromPreferenceValue(stored);
        if (!names)
            return std::nullopt;
        std::set<Enum> members;
        for (const auto& name : *names) {
            if (const auto member = fromRawValue<Enum>(name))
                members.insert(*member);
        }
        return members;
    }
};

} // namespace tavlo
