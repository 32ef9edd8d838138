// The ways a setting's value reaches the store.
//
// Each policy gives `stored(value)`, the property-list value to write (nothing removes the key),
// and `read(stored)`, the value a stored property-list value stands for (nothing when it is
// unreadable). The key-binding maps have a policy of their own (KeyBindingStorage).
#pragma once

#include "TavloDomain/RawValueEnum.h"
#include "TavloSettings/PreferenceStorable.h"

#include <optional>
#include <set>
#include <utility>

namespace tavlo {

// The usual way of storing: the type's PreferenceStorable form.
template <typename Value> struct StoredAsValue {
    static std::optional<PropertyListValue> stored(const Value& value) { return PreferenceStorable<Value>::preferenceValue(value); }
    static std::optional<Value> read(const PropertyListValue& stored) { return PreferenceStorable<Value>::fromPreferenceValue(stored); }
};

// An optional value: absent removes the key.
template <typename Value> struct StoredWhenPresent {
    static std::optional<PropertyListValue> stored(const std::optional<Value>& value)
    {
        if (!value)
            return std::nullopt;
        return PreferenceStorable<Value>::preferenceValue(*value);
    }
    static std::optional<std::optional<Value>> read(const PropertyListValue& stored)
    {
        auto value = PreferenceStorable<Value>::fromPreferenceValue(stored);
        if (!value)
            return std::nullopt;
        return std::optional<Value>(std::move(*value));
    }
};

// A set of switches stored inverted: the store holds the members that are off, so a case added
// later is on for everyone whose stored list predates it.
template <TextRawValueEnum Enum> struct StoredAsComplement {
    static std::set<Enum> complement(const std::set<Enum>& members)
    {
        std::set<Enum> others;
        for (const auto member : allCases<Enum>()) {
            if (!members.contains(member))
                others.insert(member);
        }
        return others;
    }
    static std::optional<PropertyListValue> stored(const std::set<Enum>& enabled)
    {
        return PreferenceStorable<std::set<Enum>>::preferenceValue(complement(enabled));
    }
    static std::optional<std::set<Enum>> read(const PropertyListValue& stored)
    {
        const auto disabled = PreferenceStorable<std::set<Enum>>::fromPreferenceValue(stored);
        if (!disabled)
            return std::nullopt;
        return complement(*disabled);
    }
};

} // namespace tavlo
