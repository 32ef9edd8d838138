// How a map of key bindings is stored.
#include "TavloSettings/KeyBindingStorage.h"

#include "TavloSettings/PreferenceStorable.h"

namespace tavlo::keybinding {
namespace {

constexpr const char* keyCodeKey = "keyCode";
constexpr const char* modifiersKey = "modifiers";
constexpr std::int64_t largestKeyCode = 127;

std::optional<std::int64_t> wholeMember(const PropertyListValue::Dictionary& dictionary, const char* key)
{
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? std::nullopt : wholeNumber(found->second);
}

} // namespace

const char* const unboundText = "unbound";

PropertyListValue storedCombo(const KeyCombo& combo)
{
    return PropertyListValue::Dictionary{
        {keyCodeKey, std::int64_t{combo.keyCode}},
        {modifiersKey, std::int64_t{combo.modifiers.rawValue}},
    };
}

std::optional<std::optional<KeyCombo>> readBinding(const PropertyListValue& stored)
{
    if (const auto* text = stored.string()) {
        if (*text == unboundText)
            return std::optional<KeyCombo>();
        return std::nullopt;
    }
    const auto* dictionary = stored.dictionary();
    if (!dictionary)
        return std::nullopt;
    const auto keyCode = wholeMember(*dictionary, keyCodeKey);
    const auto modifiers = wholeMember(*dictionary, modifiersKey);
    constexpr auto known = KeyCombo::Modifiers{KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift, KeyCombo::Modifiers::option,
                                               KeyCombo::Modifiers::control};
    if (!keyCode || !modifiers || *keyCode < 0 || *keyCode > largestKeyCode || *modifiers < 0
        || (*modifiers & ~std::int64_t{known.rawValue}) != 0)
        return std::nullopt;
    return std::optional<KeyCombo>(
        KeyCombo{static_cast<std::uint32_t>(*keyCode), KeyCombo::Modifiers(static_cast<std::uint32_t>(*modifiers))});
}

} // namespace tavlo::keybinding
