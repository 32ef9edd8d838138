#include "Platform/Desktop/ShortcutKeys.h"

#include "Platform/Desktop/XkbKeyCodes.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

constexpr std::size_t positionCount = 128;

// Keysyms from 0xff00 on name keys that type no character of their own (Return, F5, the keypad,
// the modifiers), whatever xkbcommon would turn some of them into.
bool isCharacterSymbol(std::uint32_t keysym)
{
    if (keysym == XKB_KEY_NoSymbol || (keysym >= 0xff00 && keysym <= 0xffff))
        return false;
    const std::uint32_t character = xkb_keysym_to_utf32(keysym);
    return character > 0x20 && character != 0x7f;
}

// What each position types on the US layout, unshifted and with Shift; zero where it types no
// character. Empty without xkeyboard-config, and then every key stays at its position.
struct USSymbols {
    std::array<std::uint32_t, positionCount> plain{};
    std::array<std::uint32_t, positionCount> shifted{};
};

const USSymbols& usSymbols()
{
    static const USSymbols symbols = [] {
        USSymbols table;
        const std::optional<XkbKeymap> us = XkbKeymap::fromNames("us", "");
        if (!us)
            return table;
        for (std::uint32_t position = 0; position < positionCount; ++position) {
            const std::optional<std::uint32_t> evdev = XkbKeyCodes::evdevCode(position);
            if (!evdev)
                continue;
            if (const std::uint32_t plain = us->symbolOf(*evdev, 0, false); isCharacterSymbol(plain))
                table.plain[position] = plain;
            if (const std::uint32_t shifted = us->symbolOf(*evdev, 0, true); isCharacterSymbol(shifted))
                table.shifted[position] = shifted;
        }
        return table;
    }();
    return symbols;
}

std::vector<ShortcutKeys::Key> typingKeys(const std::vector<XkbKeymap::SymbolKey>& found)
{
    std::vector<ShortcutKeys::Key> keys;
    for (const XkbKeymap::SymbolKey& key : found)
        if (XkbKeyCodes::virtualKeyCode(key.evdevCode))
            keys.push_back({key.evdevCode, key.needsShift});
    return keys;
}

} // namespace

std::optional<std::uint32_t> ShortcutKeys::symbolOf(std::uint32_t virtualKeyCode)
{
    if (virtualKeyCode >= positionCount || usSymbols().plain[virtualKeyCode] == 0)
        return std::nullopt;
    return usSymbols().plain[virtualKeyCode];
}

std::optional<ShortcutKeys::Placement> ShortcutKeys::place(std::uint32_t virtualKeyCode, const XkbKeymap& keymap, std::uint32_t group)
{
    const std::optional<std::uint32_t> evdev = XkbKeyCodes::evdevCode(virtualKeyCode);
    if (!evdev)
        return std::nullopt;
    const std::optional<std::uint32_t> keysym = symbolOf(virtualKeyCode);
    if (!keysym)
        return Placement{Basis::fixed, {{*evdev, false}}};
    std::vector<Key> keys = typingKeys(keymap.keysTyping(*keysym, group));
    for (std::uint32_t other = 0; keys.empty() && other < keymap.groupCount(); ++other)
        if (other != group)
            keys = typingKeys(keymap.keysTyping(*keysym, other));
    if (keys.empty())
        return Placement{Basis::position, {{*evdev, false}}, *keysym};
    // A key whose own symbol the US layout lacks (AZERTY's é, the German ö) can stand for no other
    // stored key, and a press of it is stored by its position: it fires the shortcut of its
    // position too, so AZERTY takes Ctrl+2 both ways and a recorded Ctrl+Ö fires where it was made.
    const Key own{*evdev, false};
    if (std::find(keys.begin(), keys.end(), own) == keys.end() && !positionOf(keymap.symbolOf(*evdev, group, false))
        && isCharacterSymbol(keymap.symbolOf(*evdev, group, false)))
        keys.push_back(own);
    return Placement{Basis::symbol, std::move(keys), *keysym};
}

std::optional<ShortcutKeys::SymbolPosition> ShortcutKeys::positionOf(std::uint32_t keysym)
{
    if (!isCharacterSymbol(keysym))
        return std::nullopt;
    const USSymbols& us = usSymbols();
    for (const bool shifted : {false, true}) {
        const std::array<std::uint32_t, positionCount>& row = shifted ? us.shifted : us.plain;
        for (std::uint32_t position = 0; position < positionCount; ++position)
            if (row[position] == keysym)
                return SymbolPosition{position, shifted};
    }
    return std::nullopt;
}

std::optional<ShortcutKeys::StoredKey> ShortcutKeys::stored(std::uint32_t evdevCode, bool shiftHeld, const XkbKeymap& keymap,
                                                            std::uint32_t group)
{
    const std::optional<std::uint32_t> own = XkbKeyCodes::virtualKeyCode(evdevCode);
    if (!own)
        return std::nullopt;
    if (!isCharacterSymbol(keymap.symbolOf(evdevCode, group, false)) || !symbolOf(*own))
        return StoredKey{*own, false};
    if (shiftHeld) {
        const std::optional<SymbolPosition> shifted = positionOf(keymap.symbolOf(evdevCode, group, true));
        if (shifted && !shifted->needsShift)
            return StoredKey{shifted->virtualKeyCode, true};
    }
    const std::optional<SymbolPosition> plain = positionOf(keymap.symbolOf(evdevCode, group, false));
    if (plain && !plain->needsShift)
        return StoredKey{plain->virtualKeyCode, false};
    return StoredKey{*own, false};
}

std::string ShortcutKeys::symbolText(std::uint32_t keysym)
{
    char buffer[16];
    const int written = xkb_keysym_to_utf8(keysym, buffer, sizeof buffer);
    return written > 1 ? std::string(buffer, static_cast<std::size_t>(written - 1)) : std::string();
}

} // namespace tavlo
