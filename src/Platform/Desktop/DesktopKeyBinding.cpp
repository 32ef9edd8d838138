#include "Platform/Desktop/DesktopKeyBinding.h"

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
    std::optional<std::uint32_t> evdevCode = accelerator.evdevCode;
    if (!evdevCode) {
        const std::optional<XkbKeymap::SymbolKey> key = keymap.keyTyping(accelerator.keysym, group);
        if (!key)
            return std::nullopt;
        evdevCode = key->evdevCode;
        if (key->needsShift)
            modifiers |= DesktopAccelerator::shift;
    }
    if ((modifiers & commandKeys) == 0 && (accelerator.evdevCode || typesCharacter(accelerator.keysym)))
        return std::nullopt;
    const std::optional<std::uint32_t> keyCode = XkbKeyCodes::virtualKeyCode(*evdevCode);
    if (!keyCode)
        return std::nullopt;
    return DesktopKeyBinding{*keyCode, modifiers, written.action};
}

} // namespace tavlo
