#include "TavloPanelUI/Keys/PanelKeyPress.h"

#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Normalization.h"
#include "Platform/UI/Input/KeyPress.h"
#include "TavloDomain/HashCombiner.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace tavlo {

namespace {

using KeyCase = PanelKeyPress::Key::Case;

// Virtual key codes of the ANSI keyboard. Keypad Enter is a Return key too.
constexpr std::array<std::pair<std::uint16_t, KeyCase>, 15> specialKeys{{
    {36, KeyCase::returnKey},
    {76, KeyCase::returnKey},
    {48, KeyCase::tab},
    {53, KeyCase::escape},
    {51, KeyCase::backspace},
    {117, KeyCase::forwardDelete},
    {49, KeyCase::space},
    {126, KeyCase::up},
    {125, KeyCase::down},
    {123, KeyCase::left},
    {124, KeyCase::right},
    {116, KeyCase::pageUp},
    {121, KeyCase::pageDown},
    {115, KeyCase::home},
    {119, KeyCase::end},
}};

// Indexed by the digit.
constexpr std::array<std::uint16_t, 10> digitKeys{29, 18, 19, 20, 21, 23, 22, 26, 28, 25};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 37> characterKeys{{
    {0, "a"},   {1, "s"},  {2, "d"},  {3, "f"},  {4, "h"},  {5, "g"},  {6, "z"},  {7, "x"},  {8, "c"},  {9, "v"},
    {11, "b"},  {12, "q"}, {13, "w"}, {14, "e"}, {15, "r"}, {16, "y"}, {17, "t"}, {24, "="}, {27, "-"}, {30, "]"},
    {31, "o"},  {32, "u"}, {33, "["}, {34, "i"}, {35, "p"}, {37, "l"}, {38, "j"}, {39, "'"}, {40, "k"}, {41, ";"},
    {42, "\\"}, {43, ","}, {44, "/"}, {45, "n"}, {46, "m"}, {47, "."}, {50, "`"},
}};

constexpr std::uint16_t keypadEnter = 76;

std::optional<KeyCase> namedKeyCase(ui::KeyPress::Key key)
{
    using UI = ui::KeyPress::Key;
    switch (key) {
    case UI::enter:
        return KeyCase::returnKey;
    case UI::tab:
        return KeyCase::tab;
    case UI::escape:
        return KeyCase::escape;
    case UI::backspace:
        return KeyCase::backspace;
    case UI::delete_:
        return KeyCase::forwardDelete;
    case UI::space:
        return KeyCase::space;
    case UI::up:
        return KeyCase::up;
    case UI::down:
        return KeyCase::down;
    case UI::left:
        return KeyCase::left;
    case UI::right:
        return KeyCase::right;
    case UI::pageUp:
        return KeyCase::pageUp;
    case UI::pageDown:
        return KeyCase::pageDown;
    case UI::home:
        return KeyCase::home;
    case UI::end:
        return KeyCase::end;
    case UI::character:
    case UI::other:
        return std::nullopt;
    }
    return std::nullopt;
}

// Turkish and Azeri layouts put dotted capital and dotless small I on the I key; both read as
// "i" so letter chords work under every layout. The view layer lowercases before us, and the
// full lowercase of U+0130 is "i" with a combining dot above.
std::string letterChordCharacter(std::string_view character)
{
    static constexpr std::array<std::string_view, 3> formsOfI{"\u0130", "\u0131", "i\u0307"};
    std::string result;
    for (std::size_t index = 0; index < character.size();) {
        auto form =
            std::ranges::find_if(formsOfI, [&](std::string_view candidate) { return character.substr(index).starts_with(candidate); });
        if (form != formsOfI.end()) {
            result += 'i';
            index += form->size();
        } else {
            result += character[index++];
        }
    }
    return lowercased(result);
}

// The evdev code of F1 to F24, for events that carry no server code.
std::optional<std::uint32_t> functionKeyEvdevCode(int functionKey)
{
    if (functionKey >= 1 && functionKey <= 10)
        return 58 + functionKey;
    if (functionKey == 11 || functionKey == 12)
        return 76 + functionKey;
    if (functionKey >= 13 && functionKey <= 24)
        return 170 + functionKey;
    return std::nullopt;
}

struct TopRowDigit {
    int digit;
    // The layout needed Shift to type the digit: the chord is the digit's without it.
    bool consumesShift;
};

std::optional<int> typedDigit(const ui::KeyPress& press)
{
    const std::string_view character = press.character;
    if (character.size() == 1 && character[0] >= '0' && character[0] <= '9')
        return character[0] - '0';
    return std::nullopt;
}

// The digit of a top-row number key, taken two ways: by the key's position, and as the layout
// types it. French, Czech, Slovak and Lithuanian layouts type punctuation or accented letters
// there and need Shift for the digit, so Ctrl with the key of 3 and Ctrl+Shift with it (the chord
// that types 3) both read as Ctrl+3. Events without a server code (offscreen and synthesised ones)
// have only the typed digit. Keypad digits are characters.
std::optional<TopRowDigit> topRowDigit(const ui::KeyPress& press)
{
    if (press.isKeypad)
        return std::nullopt;
    const std::optional<int> typed = typedDigit(press);
    const bool shifted = press.modifiers.contains(ui::EventModifiers::shift);
    if (press.nativeKeyCode > 8) {
        const std::optional<std::uint32_t> code = XkbKeyCodes::virtualKeyCode(press.nativeKeyCode - 8);
        const auto digit = code ? std::ranges::find(digitKeys, *code) : digitKeys.end();
        if (digit == digitKeys.end())
            return std::nullopt;
        if (typed && shifted)
            return TopRowDigit{*typed, true};
        return TopRowDigit{static_cast<int>(digit - digitKeys.begin()), false};
    }
    if (typed)
        return TopRowDigit{*typed, shifted};
    return std::nullopt;
}

std::uint16_t keyCodeOf(const ui::KeyPress& press, const PanelKeyPress::Key& key)
{
    std::optional<std::uint32_t> code;
    if (press.nativeKeyCode > 8) {
        code = XkbKeyCodes::virtualKeyCode(press.nativeKeyCode - 8);
    } else if (press.functionKey != 0) {
        if (std::optional<std::uint32_t> evdev = functionKeyEvdevCode(press.functionKey))
            code = XkbKeyCodes::virtualKeyCode(*evdev);
    } else if (key.keyCase == KeyCase::returnKey && press.isKeypad) {
        code = keypadEnter;
    } else if (!press.isKeypad) {
        code = PanelKeyCodes::keyCode(key);
    }
    return code ? static_cast<std::uint16_t>(*code) : PanelKeyPress::unknownKeyCode;
}

} // namespace

PanelKeyPress::Key PanelKeyPress::Key::characterKey(std::string_view character)
{
    Key key(Case::character);
    key.character = normalized(character, NormalizationForm::nfc);
    return key;
}

PanelKeyPress::Key PanelKeyPress::Key::digitKey(int digit)
{
    Key key(Case::digit);
    key.digit = digit;
    return key;
}

PanelKeyPress PanelKeyPress::decoded(const ui::KeyPress& press)
{
    PanelKeyPress result;
    result.modifiers = press.modifiers;
    if (std::optional<KeyCase> named = namedKeyCase(press.key)) {
        result.key = Key(*named);
        if (*named == KeyCase::space)
            result.text = " ";
    } else if (std::optional<TopRowDigit> digit = topRowDigit(press)) {
        result.key = Key::digitKey(digit->digit);
        if (digit->consumesShift)
            result.modifiers = result.modifiers.without(ui::EventModifiers::shift);
        if (!press.text.empty())
            result.text = press.text;
    } else {
        result.key = Key::characterKey(letterChordCharacter(press.character));
        if (!press.text.empty())
            result.text = press.text;
    }
    result.keyCode = keyCodeOf(press, result.key);
    return result;
}

std::optional<PanelKeyPress::Key> PanelKeyCodes::key(std::uint32_t keyCode)
{
    if (auto special = std::ranges::find(specialKeys, keyCode, &std::pair<std::uint16_t, KeyCase>::first); special != specialKeys.end())
        return PanelKeyPress::Key(special->second);
    if (auto digit = std::ranges::find(digitKeys, keyCode); digit != digitKeys.end())
        return PanelKeyPress::Key::digitKey(static_cast<int>(digit - digitKeys.begin()));
    if (auto character = std::ranges::find(characterKeys, keyCode, &std::pair<std::uint16_t, std::string_view>::first);
        character != characterKeys.end())
        return PanelKeyPress::Key::characterKey(character->second);
    return std::nullopt;
}

std::optional<std::uint16_t> PanelKeyCodes::keyCode(const PanelKeyPress::Key& key)
{
    switch (key.keyCase) {
    case KeyCase::digit:
        if (key.digit < 0 || key.digit > 9)
            return std::nullopt;
        return digitKeys[static_cast<std::size_t>(key.digit)];
    case KeyCase::character: {
        auto found = std::ranges::find(characterKeys, std::string_view(key.character), &std::pair<std::uint16_t, std::string_view>::second);
        if (found == characterKeys.end())
            return std::nullopt;
        return found->first;
    }
    default: {
        auto found = std::ranges::find(specialKeys, key.keyCase, &std::pair<std::uint16_t, KeyCase>::second);
        return found->first;
    }
    }
}

} // namespace tavlo

std::size_t std::hash<tavlo::PanelKeyPress>::operator()(const tavlo::PanelKeyPress& press) const noexcept
{
    tavlo::HashCombiner hasher;
    hasher.add(press.key.keyCase);
    if (press.key.keyCase == tavlo::PanelKeyPress::Key::Case::character)
        hasher.add(press.key.character);
    else if (press.key.keyCase == tavlo::PanelKeyPress::Key::Case::digit)
        hasher.add(press.key.digit);
    hasher.add(press.modifiers.raw()).add(press.keyCode).add(press.text);
    return hasher.value();
}
