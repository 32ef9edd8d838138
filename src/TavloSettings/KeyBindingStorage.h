// How a map of key bindings (global hotkeys, panel commands) is stored: only its differences from
// the built-in map.
//
// The stored dictionary has one entry per key whose binding differs from the built-in one: the
// new combination as {"keyCode": n, "modifiers": mask}, or "unbound" where a built-in binding was
// removed. Reading starts from the built-in map and applies each entry; entries that name no
// bindable key or hold anything else (a key code above 127, a modifier bit other than command,
// shift, option and control, a fraction) are skipped one by one. A stored value that is not a
// dictionary is unreadable as a whole.
//
// Traits name the bindable keys in order (`storableKeys()`), their stored names
// (`preferenceKey(key)`, `keyNamed(text)`) and the built-in map (`defaults()`).
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloSettings/PropertyListValue.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace tavlo {

namespace keybinding {
PropertyListValue storedCombo(const KeyCombo& combo);
// "unbound" gives an empty binding; a well-formed combination gives it; anything else nothing.
std::optional<std::optional<KeyCombo>> readBinding(const PropertyListValue& stored);
extern const char* const unboundText;
} // namespace keybinding

template <typename Key, typename Traits> struct KeyBindingStorage {
    using Bindings = std::unordered_map<Key, KeyCombo>;

    static std::optional<PropertyListValue> stored(const Bindings& bindings)
    {
        const Bindings defaults = Traits::defaults();
        PropertyListValue::Dictionary differences;
        for (const auto& key : Traits::storableKeys()) {
            const auto current = bindings.find(key);
            const auto builtIn = defaults.find(key);
            const bool bound = current != bindings.end();
            const bool boundByDefault = builtIn != defaults.end();
            if (bound && (!boundByDefault || current->second != builtIn->second))
                differences.emplace(Traits::preferenceKey(key), keybinding::storedCombo(current->second));
            else if (!bound && boundByDefault)
                differences.emplace(Traits::preferenceKey(key), keybinding::unboundText);
        }
        return differences;
    }

    static std::optional<Bindings> read(const PropertyListValue& stored)
    {
        const auto* entries = stored.dictionary();
        if (!entries)
            return std::nullopt;
        Bindings bindings = Traits::defaults();
        for (const auto& [name, value] : *entries) {
            const auto key = Traits::keyNamed(name);
            const auto binding = key ? keybinding::readBinding(value) : std::nullopt;
            if (!binding)
                continue;
            if (*binding)
                bindings.insert_or_assign(*key, **binding);
            else
                bindings.erase(*key);
        }
        return bindings;
    }
};

} // namespace tavlo
