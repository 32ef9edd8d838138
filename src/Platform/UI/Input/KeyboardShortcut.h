// The key that presses a button, the way desktop dialogs bind Enter to their default button and
// Esc to Cancel. Applied to a button (`.modifier(KeyboardShortcut::cancelAction())`), it presses the
// first enabled tap handler at or inside the view it modifies, as a click would.
//
// Where a shortcut fires in a key press's way through the window (EventRouter.h):
// - a chord with Ctrl (command) right after the window's key monitors, before the focused view
//   and its hosted widget see it;
// - every other shortcut (the default action, Enter or keypad Enter; the cancel action, Esc) once
//   the key monitors and the focus chain left the key unconsumed, before the focus keys.
// The front-most matching shortcut fires, and only one. A disabled button's shortcut consumes
// nothing. While a modal presentation is in the tree (ModalPresentation.h), only the shortcuts
// inside the front-most one are live.
#pragma once

#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Input/KeyPress.h"

#include <string>

namespace tavlo::ui {

class Context;
class View;

struct KeyboardShortcut {
    KeyPress::Key key = KeyPress::Key::enter;
    // The character of a `character` key ("s" for Ctrl+S).
    std::string character;
    EventModifiers modifiers;

    static KeyboardShortcut defaultAction() { return {KeyPress::Key::enter, {}, {}}; }
    static KeyboardShortcut cancelAction() { return {KeyPress::Key::escape, {}, {}}; }

    bool matches(const KeyPress& press) const;
    // Whether it fires before the focused view (a Ctrl chord).
    bool isChord() const { return modifiers.contains(EventModifiers::ctrl); }

    View body(Context& context, const View& content) const;
    bool operator==(const KeyboardShortcut&) const = default;
};

} // namespace tavlo::ui
