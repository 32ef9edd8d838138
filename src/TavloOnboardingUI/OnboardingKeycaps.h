// The keycaps onboarding draws for a shortcut: one cap per key, the modifiers as the desktop's
// words in its fixed order ("Super", "Ctrl", "Alt", "Shift", where the stored control, command,
// option and shift bits stand), then the key. Prompts join the caps with "+" ("Ctrl+Alt+V"), so
// they read like every other shortcut text of the desktop.
//
// Key names cover the letter, digit and punctuation keys a panel shortcut is usually made of (the
// virtual key codes 0 to 50 but 10); Enter, Tab and Space carry the desktop's names. Any other key
// is "?", on the cap and when spoken.
#pragma once

#include "TavloDomain/KeyCombo.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct OnboardingModifierKey {
    std::string_view word;
    // The text key of the name a screen reader speaks.
    std::string_view spokenNameKey;
};

std::vector<OnboardingModifierKey> modifierKeys(KeyCombo::Modifiers modifiers);
std::string keyName(std::uint32_t keyCode);
std::vector<std::string> keycapLabels(const KeyCombo& combo);
// The caps joined with "+", as prompts name the shortcut.
std::string joinedKeycaps(const KeyCombo& combo);

} // namespace tavlo
