#include "TavloSystem/PasteKeystroke.h"

#include "TavloDomain/ApplicationAliases.h"

#include <cstdint>

namespace tavlo {

namespace {

// The design's virtual key codes of the Insert position (the Help key of its keyboards) and of V.
constexpr std::uint32_t insertKey = 0x72;
constexpr std::uint32_t vKey = 0x09;

} // namespace

// Terminals are told by the one table of applications, which lists each by every name it sets:
// WM_CLASS on X11, app id on Wayland.
bool isTerminalEmulator(const std::optional<WindowClass>& windowClass)
{
    return windowClass && (ApplicationAliases::isTerminal(windowClass->instance) || ApplicationAliases::isTerminal(windowClass->className));
}

PasteKeystroke pasteKeystroke(const std::optional<WindowClass>& windowClass)
{
    return isTerminalEmulator(windowClass) ? PasteKeystroke::shiftInsert : PasteKeystroke::controlV;
}

std::vector<KeyCombo> terminalPasteKeys(std::uint32_t vKeyCode)
{
    return {shiftInsertCombo(), KeyCombo{.keyCode = vKeyCode, .modifiers = {KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift}}};
}

KeyCombo shiftInsertCombo()
{
    return KeyCombo{.keyCode = insertKey, .modifiers = KeyCombo::Modifiers::shift};
}

KeyCombo clipboardPasteCombo(const std::optional<WindowClass>& windowClass)
{
    KeyCombo combo = pasteCombo(PasteKeystroke::controlV);
    if (isTerminalEmulator(windowClass))
        combo.modifiers = {KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift};
    return combo;
}

KeyCombo userPasteCombo(const std::optional<WindowClass>& windowClass, bool primaryHoldsCopy)
{
    return primaryHoldsCopy ? pasteCombo(pasteKeystroke(windowClass)) : clipboardPasteCombo(windowClass);
}

KeyCombo pasteCombo(PasteKeystroke keystroke)
{
    return keystroke == PasteKeystroke::shiftInsert ? shiftInsertCombo()
                                                    : KeyCombo{.keyCode = vKey, .modifiers = KeyCombo::Modifiers::command};
}

} // namespace tavlo
