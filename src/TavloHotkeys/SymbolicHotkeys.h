// The keyboard shortcuts the desktop claims for itself, which no global shortcut may take.
//
// A source gives the desktop's list of shortcuts as entries. The desktop's source gives the
// bindings it publishes (GNOME's GSettings, KDE's kglobalshortcutsrc: DesktopKeyBindings.h), all
// switched on, as last read, without waiting. What a desktop does not publish is met elsewhere: a
// grab its window manager holds is refused at our grab as held by another application, and the
// recorders know the reserved table (SystemShortcut.h). The Fn bit has no X11 counterpart; entries
// carrying it come only from other sources.
#pragma once

#include "TavloDomain/KeyCombo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace tavlo {
class DesktopKeyBindings;
}

namespace tavlo::SymbolicHotkeys {

struct Entry {
    std::uint32_t keyCode; // 65535 when no key is assigned
    std::uint32_t modifiers; // as the desktop reports them, Fn (131072) and other bits included
    bool isEnabled;

    bool operator==(const Entry&) const = default;
};

// The desktop's list, in its order.
using Source = std::function<std::vector<Entry>()>;

inline constexpr std::uint32_t noKey = 0xFFFF;
inline constexpr std::uint32_t functionBit = 0x20000;
// command, shift, option and control.
inline constexpr std::uint32_t modifierMask = 0x1B00;

// The 30 keys of the function row, arrows and the navigation block, on which the Fn bit is part
// of how the key is typed rather than a modifier.
bool isFunctionKey(std::uint32_t keyCode);

// The bindings the desktop publishes, as `bindings` last read them.
Source desktopSource(std::shared_ptr<const DesktopKeyBindings> bindings);
// A desktop that publishes nothing.
Source noShortcuts();

// The combinations the enabled entries reserve: entries without a key are skipped, the Fn bit
// keeps an entry only on a function key, and modifiers are masked to the four.
std::unordered_set<KeyCombo> reservedCombos(const std::vector<Entry>& entries);

} // namespace tavlo::SymbolicHotkeys
