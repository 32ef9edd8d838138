#include "TavloSystem/KeyboardLayout.h"

#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Desktop/XkbKeymap.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

namespace tavlo {

namespace {

// The smallest keymap text that can hold a keymap at all.
constexpr std::size_t smallestLayoutData = 40;

// A text counts when one of its characters shows something: not a space, a control or format
// character, a private-use or unassigned code point.
bool showsSomething(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        if (codePoint && *codePoint != U' ' && hasVisibleForm(*codePoint))
            return true;
    }
    return false;
}

bool isSingleCharacter(std::string_view text)
{
    return !text.empty() && characterCount(text) == 1;
}
bool isLowercase(std::string_view text)
{
    return tavlo::isLowercase(firstCodePoint(text));
}
bool isUppercase(std::string_view text)
{
    return tavlo::isUppercase(firstCodePoint(text));
}

} // namespace

std::optional<KeyboardLayout> KeyboardLayout::build(const KeyboardLayoutSnapshot& snapshot)
{
    if (snapshot.layoutData.size() < smallestLayoutData)
        return std::nullopt;
    const std::optional<XkbKeymap> keymap = XkbKeymap::fromText(std::string(snapshot.layoutData.begin(), snapshot.layoutData.end()));
    if (!keymap)
        return std::nullopt;

    KeyboardLayout layout{snapshot.id, {}};
    bool typesAnything = false;
    for (const State state : {State::plain, State::shift, State::command, State::commandShift}) {
        const bool shift = state == State::shift || state == State::commandShift;
        const bool control = state == State::command || state == State::commandShift;
        Row& row = layout.characters[static_cast<std::size_t>(state)];
        for (std::uint32_t keyCode = 0; keyCode < keyCount; ++keyCode) {
            const std::optional<std::uint32_t> evdev = XkbKeyCodes::evdevCode(keyCode);
            if (!evdev)
                continue;
            std::string text = keymap->keyText(*evdev, snapshot.keyboardType, shift, control);
            if (!showsSomething(text))
                continue;
            row[keyCode] = std::move(text);
            typesAnything = true;
        }
    }
    if (!typesAnything)
        return std::nullopt;
    for (std::uint32_t keyCode = 0; keyCode < keyCount; ++keyCode) {
        const std::optional<ShortcutKeys::Placement> placement = ShortcutKeys::place(keyCode, *keymap, snapshot.keyboardType);
        if (!placement)
            continue;
        const ShortcutKeys::Key& first = placement->keys.front();
        const std::optional<std::uint32_t> pressedAt = XkbKeyCodes::virtualKeyCode(first.evdevCode);
        layout.pressed[keyCode] =
            Pressed{placement->basis, pressedAt.value_or(keyCode), first.addsShift, ShortcutKeys::symbolText(placement->keysym)};
    }
    return layout;
}

std::optional<std::string> KeyboardLayout::shortcutLabel(std::uint32_t keyCode, bool commandHeld) const
{
    if (keyCode >= keyCount || !pressed[keyCode] || pressed[keyCode]->basis != ShortcutKeys::Basis::symbol)
        return label(keyCode, commandHeld);
    const Pressed& key = *pressed[keyCode];
    // The key that types the symbol unshifted names it as this layout capitalises it (the Turkish
    // "İ"); one that types it with Shift, or from another group, types something else plain.
    const std::optional<std::string>& plain = character(State::plain, key.keyCode);
    if (!key.addsShift && plain && *plain == key.symbol)
        return label(key.keyCode, false);
    if (!isSingleCharacter(key.symbol) || !isLowercase(key.symbol))
        return key.symbol;
    std::string upper = uppercased(key.symbol);
    return isSingleCharacter(upper) ? upper : key.symbol;
}

std::optional<std::string> KeyboardLayout::label(std::uint32_t keyCode, bool commandHeld) const
{
    if (keyCode >= keyCount)
        return std::nullopt;
    const std::optional<std::string>& entry = character(commandHeld ? State::command : State::plain, keyCode);
    if (!entry)
        return std::nullopt;
    const std::string& text = *entry;
    if (!isSingleCharacter(text) || !isLowercase(text))
        return text;

    // The shifted key shows the capital the layout itself gives, which case mapping alone gets
    // wrong for the Turkish dotted and dotless i.
    const std::optional<std::string>& plain = character(State::plain, keyCode);
    const bool commandChangesKey = commandHeld && (!plain || *plain != text);
    const std::optional<std::string>& shifted = character(commandChangesKey ? State::commandShift : State::shift, keyCode);
    if (shifted && isSingleCharacter(*shifted) && isUppercase(*shifted)
        && (lowercased(*shifted) == text || (text == "i" && *shifted == "İ") || (text == "ı" && *shifted == "I")))
        return *shifted;
    std::string upper = uppercased(text);
    return isSingleCharacter(upper) ? upper : text;
}

} // namespace tavlo
