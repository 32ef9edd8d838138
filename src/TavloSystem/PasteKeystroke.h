// The keystroke that pastes into a window, chosen by the window's class.
//
// Ctrl+V everywhere but in terminal emulators, which read Ctrl+V as "insert the next character
// literally" and paste with Shift+Insert, from the PRIMARY selection.
#pragma once

#include "Platform/Desktop/WindowClass.h"
#include "TavloDomain/KeyCombo.h"

#include <optional>

namespace tavlo {

enum class PasteKeystroke { controlV, shiftInsert };

// Shift+Insert when either string of the class names a terminal emulator (letter case aside),
// else Ctrl+V; an unknown class gets Ctrl+V.
PasteKeystroke pasteKeystroke(const std::optional<WindowClass>& windowClass);

// Shift with the key at the Insert position.
KeyCombo shiftInsertCombo();

// The keystroke's combination: command with V (Ctrl+V, posted on the key that types "v"), or
// `shiftInsertCombo()`.
KeyCombo pasteCombo(PasteKeystroke keystroke);

} // namespace tavlo
