/*
 * Turns the textual spelling of a shortcut into a keysym, or an evdev code, plus a set of modifier
 * bits. Both parsers first split off the modifier words and OR their bits together, then resolve
 * the one remaining word as the key. The first word that is not recognised makes the whole result
 * empty, so a caller never gets a combination with a modifier silently dropped. Letters end up as
 * lower-case keysyms on both paths, so "<Super>l" and "Meta+L" compare equal. Nothing is kept
 * between calls.
 */
#include "Platform/Desktop/DesktopAccelerator.h"

#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace tavlo {

namespace {

// The evdev code of the key left of 1, above Tab (KEY_GRAVE).
constexpr std::uint32_t aboveTabKey = 41;

// The lengths must match too, so "ct" does not pass for "ctl".
bool equalIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, [](char a, char b) {
        // The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte
        // can be.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::optional<std::uint32_t> gtkModifier(std::string_view name)
{
    constexpr std::array<std::pair<std::string_view, std::uint32_t>, 10> names{{
        {"primary", DesktopAccelerator::ctrl},
        {"control", DesktopAccelerator::ctrl},
        {"ctrl", DesktopAccelerator::ctrl},
        {"ctl", DesktopAccelerator::ctrl},
        {"shift", DesktopAccelerator::shift},
        {"shft", DesktopAccelerator::shift},
        {"alt", DesktopAccelerator::alt},
        {"mod1", DesktopAccelerator::alt},
        {"super", DesktopAccelerator::super},
        {"mod4", DesktopAccelerator::super},
    }};
    for (const auto& [word, bit] : names)
        if (equalIgnoringCase(name, word))
            return bit;
    return std::nullopt;
}

std::uint32_t symbolNamed(std::string_view name)
{
    // A string_view need not end in NUL, and xkbcommon takes a C string, so the name is copied
    // first.
    const std::string text(name);
    // The exact spelling goes first because case tells some keysyms apart, such as "a" and "A";
    // ignoring case is only the fallback for a name like "page_up".
    xkb_keysym_t symbol = xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (symbol == XKB_KEY_NoSymbol)
        symbol = xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    return symbol;
}

// The one character of a Qt key name ("L", "+", "Ö"), as the symbol its key types unshifted; 0
// when the name is not one character.
std::uint32_t characterSymbol(std::string_view name)
{
    if (name.empty())
        return XKB_KEY_NoSymbol;
    const auto lead = static_cast<unsigned char>(name.front());
    // The UTF-8 lead byte gives the character's length. A continuation byte (0x80 to 0xBF) cannot
    // start one and gives 0, and a name longer than its first character, such as "Tab", fails the
    // size check below.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || name.size() != length)
        return XKB_KEY_NoSymbol;
    // "Ö" is the bytes C3 96: the mask 0x7F >> 2 = 0x1F leaves 3 of the lead byte, and the loop
    // makes (3 << 6) | 0x16 = 0xD6, which is then lowered to the keysym of "ö".
    std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t index = 1; index < length; ++index)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(name[index]) & 0x3F);
    return xkb_keysym_to_lower(xkb_utf32_to_keysym(codePoint));
}

struct QtKey {
    std::string_view name;
    std::uint32_t keysym;
    // Added to the modifiers written before the key: "Ctrl+Backtab" becomes Tab with 256 | 512 =
    // 768.
    std::uint32_t impliedModifiers;
};

// Qt's names of keys that type no character, where they differ from the keysym's own name (the
// others, such as "Tab", "Home", "Print" and "F1", are keysym names as they stand).
constexpr std::array<QtKey, 17> qtKeys{{
    {"Esc", XKB_KEY_Escape, 0},
    {"Backtab", XKB_KEY_Tab, DesktopAccelerator::shift},
    {"Backspace", XKB_KEY_BackSpace, 0},
    {"Enter", XKB_KEY_KP_Enter, 0},
    {"Ins", XKB_KEY_Insert, 0},
    {"Del", XKB_KEY_Delete, 0},
    {"SysReq", XKB_KEY_Sys_Req, 0},
    {"PgUp", XKB_KEY_Prior, 0},
    {"PgDown", XKB_KEY_Next, 0},
    {"Space", XKB_KEY_space, 0},
    {"CapsLock", XKB_KEY_Caps_Lock, 0},
    {"NumLock", XKB_KEY_Num_Lock, 0},
    {"ScrollLock", XKB_KEY_Scroll_Lock, 0},
    // A modifier named as the key, pressed alone: held while it is pressed, as a recorder reads it.
    {"Meta", XKB_KEY_Super_L, DesktopAccelerator::super},
    {"Ctrl", XKB_KEY_Control_L, DesktopAccelerator::ctrl},
    {"Alt", XKB_KEY_Alt_L, DesktopAccelerator::alt},
    {"Shift", XKB_KEY_Shift_L, DesktopAccelerator::shift},
}};

// Modifier words match in any case, whereas the key names in qtKeys must match exactly.
std::optional<std::uint32_t> qtModifier(std::string_view name)
{
    constexpr std::array<std::pair<std::string_view, std::uint32_t>, 4> names{{{"Ctrl", DesktopAccelerator::ctrl},
                                                                               {"Shift", DesktopAccelerator::shift},
                                                                               {"Alt", DesktopAccelerator::alt},
                                                                               {"Meta", DesktopAccelerator::super}}};
    for (const auto& [word, bit] : names)
        if (equalIgnoringCase(name, word))
            return bit;
    return std::nullopt;
}

std::optional<DesktopAccelerator> qtKey(std::string_view name, std::uint32_t modifiers)
{
    for (const QtKey& key : qtKeys)
        if (name == key.name)
            return DesktopAccelerator{key.keysym, std::nullopt, modifiers | key.impliedModifiers};
    // The single character is tried before the keysym name, because "L" is also the name of the
    // upper-case keysym and would then differ from what fromGtk gives for the same key.
    std::uint32_t symbol = characterSymbol(name);
    if (symbol == XKB_KEY_NoSymbol)
        symbol = xkb_keysym_from_name(std::string(name).c_str(), XKB_KEYSYM_NO_FLAGS);
    if (symbol == XKB_KEY_NoSymbol)
        return std::nullopt;
    return DesktopAccelerator{symbol, std::nullopt, modifiers};
}

} // namespace

std::optional<DesktopAccelerator> DesktopAccelerator::fromGtk(std::string_view text)
{
    std::uint32_t modifiers = 0;
    while (text.starts_with('<')) {
        const std::size_t close = text.find('>');
        if (close == std::string_view::npos)
            return std::nullopt;
        // In "<Alt>t" the ">" is at 4, so the three characters from 1 are "Alt" and "t" remains
        // for the next round.
        const std::optional<std::uint32_t> bit = gtkModifier(text.substr(1, close - 1));
        if (!bit)
            return std::nullopt;
        modifiers |= *bit;
        text.remove_prefix(close + 1);
    }
    // Modifiers with no key after them are not a combination, and neither is an empty text.
    if (text.empty())
        return std::nullopt;
    // Checked before the keysym lookup, since this key is identified by position: keysym stays 0
    // and evdevCode carries the key.
    if (text == "Above_Tab")
        return DesktopAccelerator{0, aboveTabKey, modifiers};
    const std::uint32_t symbol = symbolNamed(text);
    if (symbol == XKB_KEY_NoSymbol)
        return std::nullopt;
    return DesktopAccelerator{xkb_keysym_to_lower(symbol), std::nullopt, modifiers};
}

std::optional<DesktopAccelerator> DesktopAccelerator::fromQt(std::string_view text)
{
    // The key is what follows the last "+", unless the key is "+" itself ("Ctrl++").
    std::string_view key = text;
    // The modifier words before the key, still joined by "+"; it stays empty for a key written
    // alone.
    std::string_view held;
    if (text.size() > 1 && text.ends_with("++")) {
        key = "+";
        // Both plus signs go, the separator and the key: "Ctrl++" leaves "Ctrl". A lone "+" takes
        // neither branch and stays the key as it is.
        held = text.substr(0, text.size() - 2);
    } else if (const std::size_t plus = text.rfind('+'); plus != std::string_view::npos && plus + 1 < text.size()) {
        key = text.substr(plus + 1);
        held = text.substr(0, plus);
    }
    std::uint32_t modifiers = 0;
    while (!held.empty()) {
        const std::size_t plus = held.find('+');
        // Without a further "+", find gives npos and substr takes all that is left. An empty word
        // matches no modifier and so rejects the text.
        const std::optional<std::uint32_t> bit = qtModifier(held.substr(0, plus));
        if (!bit)
            return std::nullopt;
        modifiers |= *bit;
        held = plus == std::string_view::npos ? std::string_view() : held.substr(plus + 1);
    }
    // Only an empty text leaves the key empty here.
    if (key.empty())
        return std::nullopt;
    return qtKey(key, modifiers);
}

} // namespace tavlo
