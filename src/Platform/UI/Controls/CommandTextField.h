// A one-line text field for keyboard-driven forms (TextField.h underneath) that hands its
// navigation keys to its owner as commands before the line edit sees them: Up, Down, Enter (with
// or without Alt), Ctrl+Enter, Esc, Tab and Shift+Tab, and Ctrl with a main-row digit 1 to 9. The
// owner answers whether it acted; a command it leaves goes on as the key would have, to the line
// edit or the window's focus keys. Keys an input method consumes never arrive, and nothing is
// reported while the field is not being edited, as only a focused field sees keys.
//
// Focus is a latch: the field takes the keyboard once each time `isFocused` turns true (on the
// turn after that update), and is never taken back by later updates while it stays true, so a
// click elsewhere holds. `onFocus` hears every time the field takes the focus, by click or request.
// Text longer than the field is cut at its end while the field is not being edited.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/Drawing/ShapeStyle.h"
#include "Platform/UI/View.h"

#include <functional>
#include <optional>
#include <string>

namespace tavlo::ui {

struct KeyPress;

struct KeyCommand {
    enum class Kind { up, down, submit, commandReturn, escape, tab, number };

    Kind kind = Kind::up;
    // submit: Alt was held.
    bool option = false;
    // tab: Shift+Tab.
    bool backward = false;
    // number: 1 to 9.
    int number = 0;

    bool operator==(const KeyCommand&) const = default;

    // The command a key press in the field gives, if any. Digits are read by their position on
    // the main row, whatever the layout types; Ctrl with Super or Alt gives no digit, and Ctrl
    // with Super no Ctrl+Enter.
    static std::optional<KeyCommand> of(const KeyPress& press);
};

struct CommandTextFieldConfiguration {
    Binding<std::string> text;
    std::string placeholder;
    std::optional<ShapeStyle> placeholderStyle;
    bool isFocused = false;
    std::string accessibilityLabel;
    std::function<bool(const KeyCommand&)> onCommand;
    std::function<void()> onFocus;
};

View CommandTextField(CommandTextFieldConfiguration configuration);

} // namespace tavlo::ui
