#include "TavloAppCore/SystemShortcut.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace tavlo {
namespace {

// The design's virtual key codes (ANSI layout).
namespace Key {
constexpr std::uint32_t d = 2, f = 3, h = 4, q = 12, w = 13, m = 46, tab = 48, space = 49;
constexpr std::uint32_t left = 123, right = 124, down = 125, up = 126;
constexpr std::uint32_t one = 18, two = 19, three = 20, four = 21, six = 22, five = 23, nine = 25, seven = 26, eight = 28;
} // namespace Key

constexpr std::uint32_t command = 256, shift = 512, option = 2048, control = 4096;

struct Row {
    SystemShortcut shortcut;
    std::initializer_list<std::uint32_t> keyCodes;
    std::initializer_list<std::uint32_t> masks;
};

// In the order of the cases: where two rows share a key, the earlier one is tried first.
constexpr Row rows[] = {
    {SystemShortcut::spotlight, {Key::space}, {command}},
    {SystemShortcut::inputSource, {Key::space}, {control}},
    {SystemShortcut::nextInputSource, {Key::space}, {control + option}},
    {SystemShortcut::emoji, {Key::space}, {control + command}},
    {SystemShortcut::screenshot, {Key::three}, {shift + command}},
    {SystemShortcut::screenshotArea, {Key::four}, {shift + command}},
    {SystemShortcut::screenshotOptions, {Key::five}, {shift + command}},
    {SystemShortcut::screenshotTouchBar, {Key::six}, {shift + command}},
    {SystemShortcut::appSwitcher, {Key::tab}, {command, shift + command}},
    {SystemShortcut::lockScreen, {Key::q}, {control + command}},
    {SystemShortcut::quit, {Key::q}, {command}},
    {SystemShortcut::hide, {Key::h}, {command}},
    {SystemShortcut::missionControl, {Key::up}, {control}},
    {SystemShortcut::appWindows, {Key::down}, {control}},
    {SystemShortcut::moveSpaceLeft, {Key::left}, {control}},
    {SystemShortcut::moveSpaceRight, {Key::right}, {control}},
    {SystemShortcut::switchToDesktop,
     {Key::one, Key::two, Key::three, Key::four, Key::five, Key::six, Key::seven, Key::eight, Key::nine},
     {control}},
    {SystemShortcut::fullScreen, {Key::f}, {control + command}},
    {SystemShortcut::lookUp, {Key::d}, {control + command}},
    {SystemShortcut::minimize, {Key::m}, {command}},
    {SystemShortcut::closeWindow, {Key::w}, {command}},
};

bool holds(std::initializer_list<std::uint32_t> values, std::uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

bool isAlwaysReserved(SystemShortcut shortcut)
{
    return shortcut <= SystemShortcut::lockScreen;
}

std::optional<SystemShortcut> matchingSystemShortcut(const KeyCombo& combo)
{
    for (const Row& row : rows) {
        if (holds(row.keyCodes, combo.keyCode) && holds(row.masks, combo.modifiers.rawValue))
            return row.shortcut;
    }
    return std::nullopt;
}

} // namespace tavlo
