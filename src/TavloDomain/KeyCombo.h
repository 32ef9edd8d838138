// One key pressed with a set of modifier keys: the value a global shortcut is bound to.
//
// The key code and modifier bits are the design's virtual key codes and modifier masks, stored and
// compared as they are; only the desktop adapter translates them to the display server's keys (the
// command bit standing for the primary modifier, Ctrl). JSON: {"keyCode": n, "modifiers": raw}.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/JSONCoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct KeyCombo {
    // A set of modifier flags over one 32-bit field. Every raw value is a valid set and stays as it
    // is, bits outside the four named masks included.
    struct Modifiers {
        static const Modifiers command;
        static const Modifiers shift;
        static const Modifiers option;
        static const Modifiers control;

        std::uint32_t rawValue = 0;

        constexpr Modifiers() = default;
        constexpr explicit Modifiers(std::uint32_t raw) : rawValue(raw) { }
        // The union of the members.
        constexpr Modifiers(std::initializer_list<Modifiers> members)
        {
            for (Modifiers member : members)
                rawValue |= member.rawValue;
        }

        constexpr bool isEmpty() const { return rawValue == 0; }
        constexpr bool contains(Modifiers other) const { return (rawValue & other.rawValue) == other.rawValue; }
        constexpr bool isSubset(Modifiers of) const { return (rawValue & ~of.rawValue) == 0; }
        constexpr bool isDisjoint(Modifiers with) const { return (rawValue & with.rawValue) == 0; }
        constexpr void insert(Modifiers members) { rawValue |= members.rawValue; }
        constexpr void remove(Modifiers members) { rawValue &= ~members.rawValue; }
        constexpr Modifiers subtracting(Modifiers members) const { return Modifiers(rawValue & ~members.rawValue); }

        constexpr Modifiers operator|(Modifiers other) const { return Modifiers(rawValue | other.rawValue); }
        constexpr Modifiers operator&(Modifiers other) const { return Modifiers(rawValue & other.rawValue); }
        constexpr Modifiers operator^(Modifiers other) const { return Modifiers(rawValue ^ other.rawValue); }

        constexpr bool operator==(const Modifiers&) const = default;
    };

    std::uint32_t keyCode = 0;
    Modifiers modifiers;

    bool operator==(const KeyCombo&) const = default;
};

inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::command(0x100);
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::shift(0x200);
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::option(0x800);
inline constexpr KeyCombo::Modifiers KeyCombo::Modifiers::control(0x1000);

// The modifiers alone code as their raw value, one number.
void to_json(nlohmann::json& json, const KeyCombo::Modifiers& modifiers);
KeyCombo::Modifiers from_json(const nlohmann::json& json, JSONTag<KeyCombo::Modifiers>);
void to_json(nlohmann::json& json, const KeyCombo& combo);
KeyCombo from_json(const nlohmann::json& json, JSONTag<KeyCombo>);

} // namespace tavlo

template <> struct std::hash<tavlo::KeyCombo::Modifiers> {
    std::size_t operator()(const tavlo::KeyCombo::Modifiers& modifiers) const noexcept
    {
        return std::hash<std::uint32_t>{}(modifiers.rawValue);
    }
};

template <> struct std::hash<tavlo::KeyCombo> {
    std::size_t operator()(const tavlo::KeyCombo& combo) const noexcept
    {
        return tavlo::HashCombiner().add(combo.keyCode).add(combo.modifiers).value();
    }
};
