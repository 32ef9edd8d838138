#include "Platform/Desktop/DesktopKeyNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavlo {

namespace {

// In the order the words are shown: control stands on Super, command on Ctrl.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> modifierNames{{
    {0x1000, "Super"},
    {0x100, "Ctrl"},
    {0x800, "Alt"},
    {0x200, "Shift"},
}};

// Both Return and the keypad's Enter read "Enter"; the keypad's Clear, the Help key and F13 stand
// where Linux keyboards have Num Lock, Insert and Print.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 37> specialKeyNames{{
    {36, "Enter"},    {48, "Tab"},        {49, "Space"}, {51, "Backspace"}, {53, "Esc"},  {117, "Delete"}, {115, "Home"}, {119, "End"},
    {116, "Page Up"}, {121, "Page Down"}, {123, "←"},    {124, "→"},        {125, "↓"},   {126, "↑"},      {76, "Enter"}, {71, "Num Lock"},
    {114, "Insert"},  {122, "F1"},        {120, "F2"},   {99, "F3"},        {118, "F4"},  {96, "F5"},      {97, "F6"},    {98, "F7"},
    {100, "F8"},      {101, "F9"},        {109, "F10"},  {103, "F11"},      {111, "F12"}, {105, "Print"},  {107, "F14"},  {113, "F15"},
    {106, "F16"},     {64, "F17"},        {79, "F18"},   {80, "F19"},       {90, "F20"},
}};

} // namespace

std::string DesktopKeyNames::modifierWords(std::uint32_t designModifiers)
{
    std::string text;
    for (const auto& [bit, word] : modifierNames) {
        if ((designModifiers & bit) == 0)
            continue;
        if (!text.empty())
            text += '+';
        text += word;
    }
    return text;
}

std::optional<std::string_view> DesktopKeyNames::specialKeyName(std::uint32_t virtualKeyCode)
{
    const auto found = std::ranges::find(specialKeyNames, virtualKeyCode, &std::pair<std::uint32_t, std::string_view>::first);
    if (found == specialKeyNames.end())
        return std::nullopt;
    return found->second;
}

std::string DesktopKeyNames::combination(std::uint32_t designModifiers, std::string_view keyName)
{
    std::string text = modifierWords(designModifiers);
    if (!text.empty())
        text += '+';
    return text.append(keyName);
}

} // namespace tavlo
