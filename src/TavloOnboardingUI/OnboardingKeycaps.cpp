#include "TavloOnboardingUI/OnboardingKeycaps.h"

#include "Platform/Desktop/DesktopKeyNames.h"

#include <array>
#include <utility>

namespace tavlo {

namespace {

struct ModifierRow {
    KeyCombo::Modifiers mask;
    OnboardingModifierKey key;
};

// The desktop's order: control stands on Super, command on Ctrl.
const std::array<ModifierRow, 4> modifierRows{{
    {KeyCombo::Modifiers::control, {"Super", "onboarding.key.control"}},
    {KeyCombo::Modifiers::command, {"Ctrl", "onboarding.key.command"}},
    {KeyCombo::Modifiers::option, {"Alt", "onboarding.key.option"}},
    {KeyCombo::Modifiers::shift, {"Shift", "onboarding.key.shift"}},
}};

// Virtual key codes 0 to 50, by position; 10 is no key. Enter (36), Tab (48) and Space (49) take
// the desktop's names instead.
constexpr std::array<std::string_view, 51> characterKeys{
    "A", "S", "D", "F", "H", "G", "Z", "X", "C", "V", "", "B", "Q", "W", "E", "R", "Y",  "T", "1", "2", "3", "4", "6", "5", "=", "9",
    "7", "-", "8", "0", "]", "O", "U", "[", "I", "P", "", "L", "J", "'", "K", ";", "\\", ",", "/", "N", "M", ".", "",  "",  "`",
};

} // namespace

std::vector<OnboardingModifierKey> modifierKeys(KeyCombo::Modifiers modifiers)
{
    std::vector<OnboardingModifierKey> keys;
    for (const ModifierRow& row : modifierRows)
        if (modifiers.contains(row.mask))
            keys.push_back(row.key);
    return keys;
}

std::string keyName(std::uint32_t keyCode)
{
    if (keyCode >= characterKeys.size() || keyCode == 10)
        return "?";
    if (const auto special = DesktopKeyNames::specialKeyName(keyCode))
        return std::string(*special);
    return std::string(characterKeys[keyCode]);
}

std::vector<std::string> keycapLabels(const KeyCombo& combo)
{
    std::vector<std::string> labels;
    for (const OnboardingModifierKey& key : modifierKeys(combo.modifiers))
        labels.emplace_back(key.word);
    labels.push_back(keyName(combo.keyCode));
    return labels;
}

std::string joinedKeycaps(const KeyCombo& combo)
{
    std::string joined;
    for (const std::string& label : keycapLabels(combo)) {
        if (!joined.empty())
            joined += '+';
        joined += label;
    }
    return joined;
}

} // namespace tavlo
