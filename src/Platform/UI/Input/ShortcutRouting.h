// The steps of a key press's way (EventRouter.h) that the keyboard modifiers add: keyboard
// shortcuts (KeyboardShortcut.h), in two passes, and exit commands (ExitCommand.h). Each returns
// whether it consumed the press; the handlers run at once, after the tree has been looked at.
#pragma once

#include "Platform/UI/Input/KeyPress.h"

namespace tavlo::ui {

class Element;

// Fires the front-most live shortcut that matches, among the Ctrl chords (`chords` true) or the
// other shortcuts.
bool performKeyboardShortcut(Element& root, const KeyPress& press, bool chords);
// Esc without modifiers or Ctrl+.: runs the innermost exit command on the focused view or above it.
bool performExitCommand(Element* focused, const KeyPress& press);

} // namespace tavlo::ui
