#include "TavloAppCore/CompositorShortcut.h"

#include "Platform/Desktop/DesktopKeyNames.h"
#include "TavloAppCore/KeyComboText.h"

#include <array>
#include <utility>

namespace tavlo {

namespace {

// sway names keys by their xkb keysyms and Super by its modifier, Mod4.
std::string swayKey(std::string_view keyName)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> keysyms{{
        {"Enter", "Return"},
        {"Esc", "Escape"},
        {"Space", "space"},
        {"Backspace", "BackSpace"},
        {"Page Up", "Prior"},
        {"Page Down", "Next"},
        {"Delete", "Delete"},
    }};
    for (const auto& [shown, keysym] : keysyms)
        if (shown == keyName)
            return std::string(keysym);
    return std::string(keyName);
}

} // namespace

std::optional<std::string> CompositorShortcut::configurationLine(const DesktopBackend& backend, const KeyCombo& shortcut)
{
    if (!backend.isWaylandSession())
        return std::nullopt;
    if (!backend.isSway)
        return std::string(command);
    std::string words = DesktopKeyNames::modifierWords(shortcut.modifiers.rawValue);
    if (const auto super = words.find("Super"); super != std::string::npos)
        words.replace(super, 5, "Mod4");
    const std::string key = swayKey(KeyComboText::keyName(shortcut.keyCode));
    return "bindsym " + (words.empty() ? key : words + "+" + key) + " exec " + std::string(command);
}

} // namespace tavlo
