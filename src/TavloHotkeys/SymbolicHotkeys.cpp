#include "TavloHotkeys/SymbolicHotkeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavlo::SymbolicHotkeys {

namespace {

constexpr std::array<std::uint32_t, 30> functionKeyCodes{
    122, 120, 99,  118, 96,  97,  98,  100, 101, 109, // F1 to F10
    103, 111, 105, 107, 113, 106, 64,  79,  80,  90, // F11 to F20
    123, 124, 126, 125, 115, 119, 116, 121, 117, 114, // arrows, Home, End, Page Up, Page Down, Forward Delete, Help
};

// A number of the list as the unsigned 32-bit value the system would read from it: integers wrap
// as they do in 32 bits, reals are cut to their whole part first, and a Boolean is 0 or 1.
std::optional<std::uint32_t> number(const PropertyListValue* value)
{
    if (value == nullptr)
        return std::nullopt;
    if (const std::int64_t* integer = value->integer())
        return static_cast<std::uint32_t>(*integer);
    if (const bool* boolean = value->boolean())
        return *boolean ? 1u : 0u;
    if (const double* real = value->real()) {
        if (!std::isfinite(*real))
            return 0u;
        const double whole = std::trunc(*real);
        constexpr double limit = 9.2e18; // inside the range of a 64-bit integer
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::clamp(whole, -limit, limit)));
    }
    return std::nullopt;
}

const PropertyListValue* lookUp(const PropertyListValue::Dictionary& dictionary, std::string_view key)
{
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

} // namespace

std::optional<Entry> Entry::make(const PropertyListValue::Dictionary& dictionary)
{
    const std::optional<std::uint32_t> keyCode = number(lookUp(dictionary, "kHISymbolicHotKeyCode"));
    const std::optional<std::uint32_t> modifiers = number(lookUp(dictionary, "kHISymbolicHotKeyModifiers"));
    if (!keyCode || !modifiers)
        return std::nullopt;
    const std::optional<std::uint32_t> enabled = number(lookUp(dictionary, "kHISymbolicHotKeyEnabled"));
    return Entry{*keyCode, *modifiers, !enabled || *enabled != 0};
}

bool isFunctionKey(std::uint32_t keyCode)
{
    return std::find(functionKeyCodes.begin(), functionKeyCodes.end(), keyCode) != functionKeyCodes.end();
}

std::vector<Entry> entries(const Source& source)
{
    std::vector<Entry> result;
    for (const PropertyListValue& element : source()) {
        const PropertyListValue::Dictionary* dictionary = element.dictionary();
        if (dictionary == nullptr)
            continue;
        if (std::optional<Entry> entry = Entry::make(*dictionary))
            result.push_back(*entry);
    }
    return result;
}

Source liveSource()
{
    return [] { return std::vector<PropertyListValue>(); };
}

std::unordered_set<KeyCombo> reservedCombos(const std::vector<Entry>& entries)
{
    std::unordered_set<KeyCombo> reserved;
    for (const Entry& entry : entries) {
        if (entry.keyCode == noKey || !entry.isEnabled)
            continue;
        if ((entry.modifiers & functionBit) != 0 && !isFunctionKey(entry.keyCode))
            continue;
        reserved.insert(KeyCombo{entry.keyCode, KeyCombo::Modifiers(entry.modifiers & modifierMask)});
    }
    return reserved;
}

} // namespace tavlo::SymbolicHotkeys
