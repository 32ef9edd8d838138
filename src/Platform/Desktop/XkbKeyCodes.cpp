#include "Platform/Desktop/XkbKeyCodes.h"

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

constexpr std::uint32_t none = 0;

// Indexed by virtual key code; 0 where no Linux key stands at that position.
constexpr std::array<std::uint32_t, 128> evdevCodes = {
    30,   31,  32,   33,  35,   34,   44,   45,
    46,   47,  86,   48,  16,   17,   18,   19, // 0x00 A S D F H G Z X C V § B Q W E R
    21,   20,  2,    3,   4,    5,    7,    6,
    13,   10,  8,    12,  9,    11,   27,   24, // 0x10 Y T 1 2 3 4 6 5 = 9 7 - 8 0 ] O
    22,   26,  23,   25,  28,   38,   36,   40,
    37,   39,  43,   51,  53,   49,   50,   52, // 0x20 U [ I P ⏎ L J ' K ; \ , / N M .
    15,   57,  41,   14,  none, 1,    97,   29,
    42,   58,  56,   125, 54,   100,  126,  none, // 0x30 ⇥ ␣ ` ⌫ - ⎋ ⌘r ⌘ ⇧ ⇪ ⌥ ⌃ ⇧r ⌥r ⌃r fn
    187,  83,  none, 55,  none, 78,   none, 69,
    115,  114, 113,  98,  96,   none, 74,   188, // 0x40 F17 kp. - kp* - kp+ - clear vol+ vol- mute kp/ kp⏎ - kp- F18
    189,  117, 82,   79,  80,   81,   75,   76,
    77,   71,  190,  72,  73,   124,  89,   95, // 0x50 F19 kp= kp0-kp7 F20 kp8 kp9 ¥ _ kp,
    63,   64,  65,   61,  66,   67,   94,   87,
    93,   99,  186,  184, none, 68,   none, 88, // 0x60 F5 F6 F7 F3 F8 F9 eisu F11 kana Print F16 F14 - F10 - F12
    none, 185, 110,  102, 104,  111,  62,   107,
    60,   109, 59,   105, 106,  108,  103,  none, // 0x70 - F15 help home pgup del F4 end F2 pgdn F1 ← → ↓ ↑ -
};

} // namespace

std::optional<std::uint32_t> XkbKeyCodes::evdevCode(std::uint32_t virtualKeyCode)
{
    if (virtualKeyCode >= evdevCodes.size() || evdevCodes[virtualKeyCode] == none)
        return std::nullopt;
    return evdevCodes[virtualKeyCode];
}

std::optional<std::uint32_t> XkbKeyCodes::virtualKeyCode(std::uint32_t evdevCode)
{
    const auto found = std::find(evdevCodes.begin(), evdevCodes.end(), evdevCode);
    if (evdevCode == none || found == evdevCodes.end())
        return std::nullopt;
    return static_cast<std::uint32_t>(found - evdevCodes.begin());
}

std::vector<std::uint32_t> XkbKeyCodes::modifierKeys(std::uint32_t designModifiers)
{
    std::vector<std::uint32_t> keys;
    for (const ModifierKey& modifier : modifiers) {
        if ((designModifiers & modifier.designBit) != 0)
            keys.push_back(modifier.evdevCode);
    }
    return keys;
}

} // namespace tavlo
