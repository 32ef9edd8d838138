// What every key of one layout types in four modifier states, indexed by virtual key code.
//
// Built once per layout from a snapshot of the keymap and cached by the resolver. The command
// state holds the desktop's primary modifier (Ctrl), which keeps the plain symbols on most
// layouts.
#pragma once

#include "Platform/Desktop/ShortcutKeys.h"
#include "TavloSystem/KeyboardLayoutSnapshot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

struct KeyboardLayout {
    enum class State { plain, shift, command, commandShift };
    static constexpr std::size_t keyCount = 128;
    using Row = std::array<std::optional<std::string>, keyCount>;

    // Where a stored key is pressed in this layout (ShortcutKeys): the first key that types its
    // symbol, with Shift where the layout needs it, or its own position.
    struct Pressed {
        ShortcutKeys::Basis basis = ShortcutKeys::Basis::fixed;
        std::uint32_t keyCode = 0;
        bool addsShift = false;
        // The character the stored key stands for; empty for keys that type none.
        std::string symbol;
        bool operator==(const Pressed&) const = default;
    };

    std::string id;
    std::array<Row, 4> characters;
    std::array<std::optional<Pressed>, keyCount> pressed;

    // None when the keymap is too short or does not compile, or when no key types anything.
    static std::optional<KeyboardLayout> build(const KeyboardLayoutSnapshot& snapshot);

    const std::optional<std::string>& character(State state, std::uint32_t keyCode) const
    {
        return characters[static_cast<std::size_t>(state)][keyCode];
    }

    // The name shown for a key: an upper-case letter where the key types one, else what it
    // types; none for keys that type nothing.
    std::optional<std::string> label(std::uint32_t keyCode, bool commandHeld) const;
    // The name shown for a stored key: the symbol it stands for, as `label` names the key that
    // types it, or what its position types when no key types the symbol.
    std::optional<std::string> shortcutLabel(std::uint32_t keyCode, bool commandHeld) const;
};

} // namespace tavlo
