// The keyboard shortcuts the system claims for itself, which no global shortcut may take.
//
// The system hands out its list as dictionaries ("kHISymbolicHotKeyCode",
// "kHISymbolicHotKeyModifiers", "kHISymbolicHotKeyEnabled"); a source gives that list. On X11
// the desktop's own shortcuts are ordinary grabs of its window manager or daemon, refused at our
// grab as held by another application, so the live source gives none. The Fn bit has no X11
// counterpart; entries carrying it come only from other sources.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloSettings/PropertyListValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace tavlo::SymbolicHotkeys {

// The system's list, in its order.
using Source = std::function<std::vector<PropertyListValue>()>;

struct Entry {
    std::uint32_t keyCode; // 65535 when no key is assigned
    std::uint32_t modifiers; // as the system reports them, Fn (131072) and other bits included
    bool isEnabled;

    bool operator==(const Entry&) const = default;

    // One entry from one dictionary of the list; none without a numeric code and modifiers. An
    // enabled flag that is missing or not a number counts as enabled.
    static std::optional<Entry> make(const PropertyListValue::Dictionary& dictionary);
};

inline constexpr std::uint32_t noKey = 0xFFFF;
inline constexpr std::uint32_t functionBit = 0x20000;
// command, shift, option and control.
inline constexpr std::uint32_t modifierMask = 0x1B00;

// The 30 keys of the function row, arrows and the navigation block, on which the Fn bit is part
// of how the key is typed rather than a modifier.
bool isFunctionKey(std::uint32_t keyCode);

// The entries of the list in order; elements that are not dictionaries, or yield no entry, are
// skipped.
std::vector<Entry> entries(const Source& source);
// The live source of this desktop: always empty.
Source liveSource();

// The combinations the enabled entries reserve: entries without a key are skipped, the Fn bit
// keeps an entry only on a function key, and modifiers are masked to the four.
std::unordered_set<KeyCombo> reservedCombos(const std::vector<Entry>& entries);

} // namespace tavlo::SymbolicHotkeys
