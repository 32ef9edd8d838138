// The keyboard layout the settings window names: the X server's active XKB group, read once when
// the window's root is built.
#include "TavloAppCore/SettingsActions.h"

#include "Platform/Desktop/XkbKeymap.h"
#include "Platform/Text/ASCIICase.h"

#include <algorithm>

namespace tavlo {

const std::array<std::string_view, 16> KeyboardLayoutInfo::suspendingLayoutWords{
    "Turkish", "German",  "French", "Swiss", "Spanish",   "Italian",    "Swedish", "Norwegian",
    "Danish",  "Finnish", "Polish", "Czech", "Hungarian", "Portuguese", "Belgian", "Austrian",
};

bool KeyboardLayoutInfo::suspendsPunctuationFor(std::string_view sourceID)
{
    // The words are ASCII, so ASCII folding is exact and, unlike the current locale's casing, reads
    // "TURKISH" the same under a Turkish locale.
    const auto sameLetter = [](char left, char right) { return asciiLowercase(left) == asciiLowercase(right); };
    return std::ranges::any_of(suspendingLayoutWords,
                               [&](std::string_view word) { return !std::ranges::search(sourceID, word, sameLetter).empty(); });
}

KeyboardLayoutInfo KeyboardLayoutInfo::named(std::string_view sourceID)
{
    return {std::string(sourceID), suspendsPunctuationFor(sourceID)};
}

KeyboardLayoutInfo KeyboardLayoutInfo::current()
{
    const std::optional<XkbKeymap::ServerKeyboard> keyboard = XkbKeymap::readServerKeyboard({});
    if (!keyboard || keyboard->groupName.empty())
        return fallback();
    return named(keyboard->groupName);
}

} // namespace tavlo
