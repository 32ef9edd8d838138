/*
 * Answers which key types a character, how a key combination is written and which keys it is
 * pressed with, from the layout in use at that moment. The asynchronous methods only wrap their
 * "Now" counterparts, which share currentLayout(). That takes a fresh snapshot at each call, so a
 * layout switch is noticed, but builds a layout only when the locked cache has none for it.
 */
#include "TavloSystem/KeyboardLayoutResolver.h"

#include "Platform/Desktop/DesktopKeyNames.h"
#include "Platform/Desktop/XkbKeymap.h"
#include "Platform/Text/Normalization.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavlo {

namespace {

using State = KeyboardLayout::State;

// Characters on these keys may also be typed by main keys, so keyCodeNow() searches them last.
constexpr std::array<std::uint32_t, 18> keypadKeyCodes{65, 67, 69, 71, 75, 76, 78, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

bool isKeypad(std::uint32_t keyCode)
{
    return std::find(keypadKeyCodes.begin(), keypadKeyCodes.end(), keyCode) != keypadKeyCodes.end();
}

std::string cacheKey(const KeyboardLayoutSnapshot& snapshot)
{
    // The keyboard type holds the active group when read from the server, and it changes what the
    // keys type: groups 0 and 1 under the id "us" are cached apart as "us#0" and "us#1".
    return snapshot.id + "#" + std::to_string(snapshot.keyboardType);
}

} // namespace

KeyboardLayoutResolver::KeyboardLayoutResolver(std::string displayName)
    : source_([displayName = std::move(displayName)]() -> std::optional<KeyboardLayoutSnapshot> {
          std::optional<XkbKeymap::ServerKeyboard> keyboard = XkbKeymap::readServerKeyboard(displayName);
          if (!keyboard)
              return std::nullopt;
          return KeyboardLayoutSnapshot{
              keyboard->groupName, {keyboard->keymapText.begin(), keyboard->keymapText.end()}, keyboard->activeGroup};
      })
{
}

KeyboardLayoutResolver::KeyboardLayoutResolver(Source source) : source_(std::move(source))
{
}

Task<std::optional<std::uint32_t>> KeyboardLayoutResolver::keyCode(std::string character)
{
    // `character` is taken by value, so the coroutine owns its text even if the body runs after
    // the caller's string is gone.
    co_return keyCodeNow(character);
}

Task<std::string> KeyboardLayoutResolver::displayString(KeyCombo combo)
{
    co_return displayStringNow(combo);
}

Task<KeyboardLayoutResolving::PressedCombo> KeyboardLayoutResolver::pressedCombo(KeyCombo combo)
{
    co_return pressedComboNow(combo);
}

KeyboardLayoutResolving::PressedCombo KeyboardLayoutResolver::pressedComboNow(const KeyCombo& combo)
{
    const std::optional<KeyboardLayout> layout = currentLayout();
    // The range test must precede the lookup, as `pressed` has 128 entries: code 127 is looked up,
    // 128 comes back unchanged.
    if (!layout || combo.keyCode >= KeyboardLayout::keyCount || !layout->pressed[combo.keyCode])
        return PressedCombo{combo};
    const KeyboardLayout::Pressed& pressed = *layout->pressed[combo.keyCode];
    if (pressed.basis == ShortcutKeys::Basis::position)
        return PressedCombo{combo, true};
    KeyCombo onKeys{pressed.keyCode, combo.modifiers};
    // Ctrl with a symbol that this layout types only with Shift becomes Ctrl+Shift on the key that
    // types it.
    if (pressed.addsShift)
        onKeys.modifiers = onKeys.modifiers | KeyCombo::Modifiers::shift;
    return PressedCombo{onKeys};
}

std::optional<KeyboardLayout> KeyboardLayoutResolver::currentLayout()
{
    const std::optional<KeyboardLayoutSnapshot> snapshot = source_();
    if (!snapshot)
        return std::nullopt;
    const std::string key = cacheKey(*snapshot);
    std::optional<KeyboardLayout> cached = cache_.withLock([&](auto& cache) -> std::optional<KeyboardLayout> {
        const auto found = cache.find(key);
        return found == cache.end() ? std::nullopt : std::optional<KeyboardLayout>(found->second);
    });
    if (cached)
        return cached;
    // Built outside the lock: two callers that miss together may both build, with equal results.
    std::optional<KeyboardLayout> built = KeyboardLayout::build(*snapshot);
    // A failed build is not stored, so the next call tries again.
    if (built)
        cache_.withLock([&](auto& cache) { cache.insert_or_assign(key, *built); });
    return built;
}

std::optional<std::uint32_t> KeyboardLayoutResolver::keyCodeNow(const std::string& character)
{
    const std::optional<KeyboardLayout> layout = currentLayout();
    if (!layout)
        return std::nullopt;
    // Both sides are brought to NFC, so an "é" given as "e" and a combining accent matches the
    // single code point.
    const std::string wanted = normalized(character, NormalizationForm::nfc);
    std::vector<std::uint32_t> regular;
    for (std::uint32_t keyCode = 0; keyCode < KeyboardLayout::keyCount; ++keyCode) {
        if (!isKeypad(keyCode))
            regular.push_back(keyCode);
    }
    const std::vector<std::uint32_t> keypad(keypadKeyCodes.begin(), keypadKeyCodes.end());
    // Earlier passes win, then earlier states, then lower key codes. A "1" that a main key types
    // only with Shift is thus still found there before the keypad. The passes hold pointers, so
    // both vectors must be complete and outlive them.
    const std::vector<std::pair<std::vector<State>, const std::vector<std::uint32_t>*>> passes{
        {{State::command, State::plain}, &regular},
        {{State::commandShift, State::shift}, &regular},
        {{State::plain, State::shift, State::command, State::commandShift}, &keypad},
    };
    for (const auto& [states, keyCodes] : passes) {
        for (const State state : states) {
            for (const std::uint32_t keyCode : *keyCodes) {
                const std::optional<std::string>& entry = layout->character(state, keyCode);
                if (entry && normalized(*entry, NormalizationForm::nfc) == wanted)
                    return keyCode;
            }
        }
    }
    return std::nullopt;
}

std::string KeyboardLayoutResolver::displayStringNow(const KeyCombo& combo)
{
    const std::uint32_t modifiers = combo.modifiers.rawValue;
    // Special keys are named without reading the layout, so they keep their names when none is
    // available.
    if (const std::optional<std::string_view> name = DesktopKeyNames::specialKeyName(combo.keyCode))
        return DesktopKeyNames::combination(modifiers, *name);
    if (const std::optional<KeyboardLayout> layout = currentLayout()) {
        if (auto label = layout->shortcutLabel(combo.keyCode, combo.modifiers.contains(KeyCombo::Modifiers::command)))
            return DesktopKeyNames::combination(modifiers, *label);
    }
    // Reached with no layout or no label for the key: code 200 without a special name is shown as
    // "#200".
    return DesktopKeyNames::combination(modifiers, "#" + std::to_string(combo.keyCode));
}

} // namespace tavlo
