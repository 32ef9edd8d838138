// What a container does when the user asks to leave it: Esc, or Ctrl+. as desktops also read it,
// reaching the container unconsumed while the focus is on it or inside it. The key has passed the
// window's monitors, the focus chain and the keyboard shortcuts (KeyboardShortcut.h) first; the
// innermost container with an exit command takes it.
//
//     SheetContent().modifier(OnExitCommand{[state] { state->sheet.set(std::nullopt); }})
#pragma once

#include <functional>

namespace tavlo::ui {

class Context;
class View;

struct OnExitCommand {
    std::function<void()> action;

    View body(Context& context, const View& content) const;
    // Actions cannot be compared: a new one is always taken.
    bool operator==(const OnExitCommand&) const { return false; }
};

} // namespace tavlo::ui
