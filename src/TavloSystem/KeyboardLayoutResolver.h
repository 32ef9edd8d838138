// Keys of the keyboard layout in use: which key types a character, where a stored combination is
// pressed, and how it is shown to the user.
//
// The layout comes from the display server's keymap (xkbcommon); every key of it is translated
// once into a table and cached for the rest of the run under the layout's name and group. Both
// operations read the current layout first, so a layout switch is seen at the next question.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/KeyboardLayout.h"
#include "TavloSystem/KeyboardLayoutResolving.h"
#include "TavloSystem/KeyboardLayoutSnapshot.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace tavlo {

class KeyboardLayoutResolver final : public KeyboardLayoutResolving {
public:
    using Source = std::function<std::optional<KeyboardLayoutSnapshot>()>;

    // Reads the layout of the display ($DISPLAY when empty).
    explicit KeyboardLayoutResolver(std::string displayName = {});
    explicit KeyboardLayoutResolver(Source source);

    Task<std::optional<std::uint32_t>> keyCode(std::string character) override;
    Task<std::string> displayString(KeyCombo combo) override;
    Task<PressedCombo> pressedCombo(KeyCombo combo) override;

private:
    std::optional<std::uint32_t> keyCodeNow(const std::string& character);
    std::string displayStringNow(const KeyCombo& combo);
    PressedCombo pressedComboNow(const KeyCombo& combo);
    std::optional<KeyboardLayout> currentLayout();

    Source source_;
    Locked<std::unordered_map<std::string, KeyboardLayout>> cache_;
};

} // namespace tavlo
