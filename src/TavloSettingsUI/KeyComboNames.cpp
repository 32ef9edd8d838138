/*
 * Composes the spoken form of a key combination from two lookup tables, one for modifier bits and
 * one for key codes, with words from the settings catalogue.
 */
#include "TavloSettingsUI/KeyComboNames.h"

#include "Platform/Text/Locale.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace tavlo::settingsui {

namespace {

// In the order the desktop writes them: control is Super, command is Ctrl.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> spokenModifiers{{
    {4096, "settings.key.control"},
    {256, "settings.key.command"},
    {2048, "settings.key.option"},
    {512, "settings.key.shift"},
}};

// Keys with a catalogue word of their own; a code not listed here is spoken as
// KeyComboText::keyName writes it, which takes no locale.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 9> spokenKeys{{
    {36, "settings.key.return"},
    {48, "settings.key.tab"},
    {49, "settings.key.space"},
    {51, "settings.key.delete"},
    {53, "settings.key.escape"},
    {123, "settings.key.left"},
    {124, "settings.key.right"},
    {125, "settings.key.down"},
    {126, "settings.key.up"},
}};

} // namespace

std::string modifierDisplayNames(const KeyCombo& combo, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    std::string spoken;
    const auto append = [&spoken](const std::string& word) {
        if (!spoken.empty())
            spoken += ' ';
        spoken += word;
    };
    // The table's order, not the size of the bits, sets the order of the words. Modifiers 768 (256
    // + 512) with key 36 give the words for command, shift and return, joined by single spaces;
    // without modifiers the key's word stands alone.
    for (const auto& [mask, key] : spokenModifiers)
        if ((combo.modifiers.rawValue & mask) == mask)
            append(strings.string(key, locale));
    const auto word = std::ranges::find(spokenKeys, combo.keyCode, &std::pair<std::uint32_t, std::string_view>::first);
    append(word != spokenKeys.end() ? strings.string(word->second, locale) : KeyComboText::keyName(combo.keyCode));
    return spoken;
}

} // namespace tavlo::settingsui
