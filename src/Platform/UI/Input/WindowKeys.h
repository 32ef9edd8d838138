// A window's own keys in two turns around the focus chain (EventRouter.h), for a window whose key
// map must not take a key a focused view wants, yet has states in which it owns every key.
//
// - `first` is offered every press with the key monitors, before anything focused sees it: it
//   consumes the press, passes it on, or leaves it to the focus: the focused views, the exit
//   commands and the hosted widget still get it, `afterFocus` does not (a field that takes text,
//   a modal sheet, a lock screen).
// - `afterFocus` is offered what the focus chain, the keyboard shortcuts and the exit commands
//   left, before the text selection's copy and the focus keys: the window's key map.
//
//     content.modifier(WindowKeys{.first = lockAndSheets, .afterFocus = keyMap})
#pragma once

#include <functional>

namespace tavlo::ui {

class Context;
class View;
struct KeyPress;

enum class WindowKeyAnswer { pass, consume, leaveToFocus };

struct WindowKeys {
    std::function<WindowKeyAnswer(const KeyPress&)> first;
    std::function<bool(const KeyPress&)> afterFocus;

    View body(Context& context, const View& content) const;
    // Handlers cannot be compared: new ones are always taken.
    bool operator==(const WindowKeys&) const { return false; }
};

} // namespace tavlo::ui
