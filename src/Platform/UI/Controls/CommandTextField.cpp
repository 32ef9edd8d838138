/*
 * Wraps a TextField with a focus latch and a translation from key presses to commands. The latch
 * lives in the component's state, so it carries over between evaluations and turns the owner's
 * flag into numbered focus requests. A key press goes through KeyCommand::of and then to
 * onCommand; the handler answers false when there is no command, no callback or the owner
 * declines, which lets the key go on.
 */
#include "Platform/UI/Controls/CommandTextField.h"

#include "Platform/UI/Component.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/Text/TextFieldTruncation.h"

namespace tavlo::ui {
namespace {

// X keycodes of the main row's 1 to 9 (evdev 2 to 10, plus 8).
constexpr std::uint32_t firstDigitKeyCode = 10;
constexpr std::uint32_t lastDigitKeyCode = 18;

// didFocus marks that the current stretch of isFocused has had its request. requests only counts
// up, so a later stretch gets a number different from the one before.
struct FocusLatch {
    bool didFocus = false;
    std::int64_t requests = 0;
    bool operator==(const FocusLatch&) const = default;
};

struct CommandTextFieldView {
    CommandTextFieldConfiguration configuration;

    View body(Context& context) const
    {
        const State<FocusLatch> latch = context.state(FocusLatch{});
        FocusLatch next = *latch;
        // Only the change from false to true counts: isFocused running false, true, true, false,
        // true gives requests 0, 1, 1, 1, 2.
        if (configuration.isFocused && !next.didFocus)
            next = {true, next.requests + 1};
        else if (!configuration.isFocused)
            next.didFocus = false;
        latch.set(next);
        const std::function<bool(const KeyCommand&)> onCommand = configuration.onCommand;
        // The field gets no focus request until the first one has been counted, so a count of 0 is
        // passed as none.
        return TextField({.text = configuration.text,
                          .placeholder = configuration.placeholder,
                          .placeholderStyle = configuration.placeholderStyle,
                          .focusRequest = next.requests > 0 ? std::optional(next.requests) : std::nullopt,
                          .onEditingBegan = configuration.onFocus,
                          .accessibilityLabel = configuration.accessibilityLabel})
            .environment(env::textFieldTruncation, TruncationMode::tail)
            .onKeyPress([onCommand](const KeyPress& press) {
                const std::optional<KeyCommand> command = KeyCommand::of(press);
                return command && onCommand && onCommand(*command);
            });
    }

    // The actions have no equality: the field follows every evaluation of its owner.
    bool operator==(const CommandTextFieldView&) const { return false; }
};

} // namespace

std::optional<KeyCommand> KeyCommand::of(const KeyPress& press)
{
    const EventModifiers held = press.modifiers;
    const bool ctrl = held.contains(EventModifiers::ctrl);
    const bool super = held.contains(EventModifiers::super);
    const bool alt = held.contains(EventModifiers::alt);
    switch (press.key) {
    case KeyPress::Key::up:
    case KeyPress::Key::down:
        // Shift counts here as well, so Shift+Up gives no command.
        if (!held.isEmpty())
            return std::nullopt;
        return KeyCommand{.kind = press.key == KeyPress::Key::up ? Kind::up : Kind::down};
    case KeyPress::Key::enter:
        // Super rules the key out first, then Ctrl wins over Alt: Ctrl+Alt+Enter is commandReturn
        // with option left false. Shift is not looked at, so Shift+Enter submits.
        if (super)
            return std::nullopt;
        if (ctrl)
            return KeyCommand{.kind = Kind::commandReturn};
        return KeyCommand{.kind = Kind::submit, .option = alt};
    case KeyPress::Key::escape:
        return held.isEmpty() ? std::optional(KeyCommand{.kind = Kind::escape}) : std::nullopt;
    case KeyPress::Key::tab:
        if (ctrl || alt || super)
            return std::nullopt;
        return KeyCommand{.kind = Kind::tab, .backward = held.contains(EventModifiers::shift)};
    default:
        break;
    }
    // Shift is not tested, so Ctrl+Shift with a digit also counts.
    if (!ctrl || alt || super || press.isKeypad || press.nativeKeyCode < firstDigitKeyCode || press.nativeKeyCode > lastDigitKeyCode)
        return std::nullopt;
    // The range check above keeps this within 1 to 9: keycode 10 gives 1 and 18 gives 9.
    return KeyCommand{.kind = Kind::number, .number = static_cast<int>(press.nativeKeyCode - firstDigitKeyCode) + 1};
}

View CommandTextField(CommandTextFieldConfiguration configuration)
{
    return View(CommandTextFieldView{std::move(configuration)});
}

} // namespace tavlo::ui
