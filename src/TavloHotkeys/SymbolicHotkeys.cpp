/*
 * Collects the key combinations the desktop has claimed. A Source yields raw entries when called,
 * and reservedCombos filters them into a set, where duplicates merge.
 */
#include "TavloHotkeys/SymbolicHotkeys.h"

#include "Platform/Desktop/DesktopKeyBindings.h"

#include <algorithm>
#include <array>

namespace tavlo::SymbolicHotkeys {

namespace {

constexpr std::array<std::uint32_t, 30> functionKeyCodes{
    122, 120, 99,  118, 96,  97,  98,  100, 101, 109, // F1 to F10
    103, 111, 105, 107, 113, 106, 64,  79,  80,  90, // F11 to F20
    123, 124, 126, 125, 115, 119, 116, 121, 117, 114, // arrows, Home, End, Page Up, Page Down, Forward Delete, Help
};

} // namespace

bool isFunctionKey(std::uint32_t keyCode)
{
    return std::find(functionKeyCodes.begin(), functionKeyCodes.end(), keyCode) != functionKeyCodes.end();
}

Source desktopSource(std::shared_ptr<const DesktopKeyBindings> bindings)
{
    // The returned function shares ownership of the bindings and asks for the current ones at each
    // call, so later changes show up.
    return [bindings = std::move(bindings)] {
        std::vector<Entry> entries;
        for (const DesktopKeyBinding& binding : bindings->current())
            entries.push_back({binding.keyCode, binding.modifiers, true});
        return entries;
    };
}

Source noShortcuts()
{
    return [] { return std::vector<Entry>(); };
}

std::unordered_set<KeyCombo> reservedCombos(const std::vector<Entry>& entries)
{
    std::unordered_set<KeyCombo> reserved;
    for (const Entry& entry : entries) {
        if (entry.keyCode == noKey || !entry.isEnabled)
            continue;
        // Modifiers 0x21000 on key 123, an arrow, pass this test and are stored as 0x1000, the Fn
        // bit masked away; the same modifiers on key 0 drop the entry.
        if ((entry.modifiers & functionBit) != 0 && !isFunctionKey(entry.keyCode))
            continue;
        reserved.insert(KeyCombo{entry.keyCode, KeyCombo::Modifiers(entry.modifiers & modifierMask)});
    }
    return reserved;
}

} // namespace tavlo::SymbolicHotkeys
