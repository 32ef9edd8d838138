// How the settings window names a key combination. The visible text is KeyComboText::string
// ("Ctrl+Shift+V"); the spoken text uses the same words in the same order (Super, Ctrl, Alt,
// Shift, then the key), each looked up in the settings catalogue so a translation can say them
// in the user's language, and keys with a spoken word ("settings.key.return") say that word.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavlo {
class Locale;
struct KeyCombo;
} // namespace tavlo

namespace tavlo::settingsui {

// The spoken text of the combination for accessibility labels and values.
std::string modifierDisplayNames(const KeyCombo& combo, const Locale& locale);

// The keys whose character moves or needs a dead key on layouts that suspend punctuation:
// [, ], \, /, = and `.
inline constexpr std::array<std::uint32_t, 6> layoutDependentPunctuationKeys{33, 30, 42, 44, 24, 50};

} // namespace tavlo::settingsui
