#include "TavloAppCore/KeyComboText.h"

#include "Platform/Desktop/DesktopKeyNames.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace tavlo {

namespace {

// What each character key carries on the US ANSI layout, letters upper case.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 47> characterKeys{{
    {0, "A"},  {11, "B"}, {8, "C"},  {2, "D"},  {14, "E"}, {3, "F"},  {5, "G"},   {4, "H"},  {34, "I"}, {38, "J"}, {40, "K"}, {37, "L"},
    {46, "M"}, {45, "N"}, {31, "O"}, {35, "P"}, {12, "Q"}, {15, "R"}, {1, "S"},   {17, "T"}, {32, "U"}, {9, "V"},  {13, "W"}, {7, "X"},
    {16, "Y"}, {6, "Z"},  {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"},  {22, "6"}, {26, "7"}, {28, "8"}, {25, "9"}, {29, "0"},
    {27, "-"}, {24, "="}, {33, "["}, {30, "]"}, {41, ";"}, {39, "'"}, {42, "\\"}, {43, ","}, {47, "."}, {44, "/"}, {50, "`"},
}};

} // namespace

std::string KeyComboText::string(const KeyCombo& combo)
{
    return DesktopKeyNames::combination(combo.modifiers.rawValue, keyName(combo.keyCode));
}

std::string KeyComboText::modifierSymbols(KeyCombo::Modifiers modifiers)
{
    return DesktopKeyNames::modifierWords(modifiers.rawValue);
}

std::string KeyComboText::keyName(std::uint32_t keyCode)
{
    // The special keys are asked first, so their name wins should a code appear in both tables.
    if (const std::optional<std::string_view> special = DesktopKeyNames::specialKeyName(keyCode))
        return std::string(*special);
    // Compares the first of each pair, the key code: 9 finds "V".
    const auto character = std::ranges::find(characterKeys, keyCode, &std::pair<std::uint32_t, std::string_view>::first);
    if (character != characterKeys.end())
        return std::string(character->second);
    // A code such as 999, if neither table has it, reads "#999", so unknown keys stay
    // distinguishable.
    return "#" + std::to_string(keyCode);
}

} // namespace tavlo
