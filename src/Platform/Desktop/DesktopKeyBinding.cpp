#include "Platform/Desktop/DesktopKeyBinding.h"

#include "Platform/Desktop/ShortcutKeys.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Desktop/XkbKeymap.h"

#include <xkbcommon/xkbcommon.h>

namespace tavlo {

namespace {

// Ctrl, Alt and Super: the modifiers that take a key away from typing.
constexpr std::uint32_t commandKeys = DesktopAccelerator::ctrl | DesktopAccelerator::alt | DesktopAccelerator::super;

bool typesCharacter(std::uint32_t keysym)
{
    const std::uint32_t character = xkb_keysym_to_utf32(keysym);
    return character >= 0x20 && character != 0x7F;
}

} // namespace

std::optional<DesktopKeyBinding> DesktopKeyBinding::onKeys(const WrittenKeyBinding& written, const XkbKeymap& keymap, std::uint32_t group)
{
    const DesktopAccelerator& accelerator = written.accelerator;
    std::uint32_t modifiers = accelerator.modifiers;
    if ((modifiers & commandKeys) == 0 && (accelerator.evdevCode || typesCharacter(accelerator.keysym)))
        return std::nullopt;
    std::optional<std::uint32_t> keyCode;
    if (accelerator.evdevCode) {
        keyCode = XkbKeyCodes::virtualKeyCode(*accelerator.evdevCode);
    } else if (const std::optional<ShortcutKeys::SymbolPosition> stored = ShortcutKeys::positionOf(accelerator.keysym)) {
        // Stored as our own shortcuts are: by the position that carries the symbol on the US
        // layout, which is pressed where this keymap types it.
        keyCode = stored->virtualKeyCode;
        if (stored->needsShift)
            modifiers |= DesktopAccelerator::shift;
    } else if (const std::optional<XkbKeymap::SymbolKey> key = keymap.keyTyping(accelerator.keysym, group)) {
        keyCode = XkbKeyCodes::virtualKeyCode(key->evdevCode);
        if (key->needsShift)
            modifiers |= DesktopAccelerator::shift;
    }
    if (!keyCode)
        return std::nullopt;
    return DesktopKeyBinding{*keyCode, modifiers, written.action};
}

} // namespace tavlo
