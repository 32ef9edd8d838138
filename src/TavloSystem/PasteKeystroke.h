// The keystroke that pastes into a window, chosen by the window's class (WM_CLASS on X11, app id on
// Wayland), and the keys a terminal pastes with.
//
// Ctrl+V everywhere but in terminal emulators, which read Ctrl+V as "insert the next character
// literally" and paste with Shift+Insert, from the PRIMARY selection; their users paste with
// Shift+Insert or Ctrl+Shift+V (the clipboard, where the terminal binds it). The application alias
// table says what is a terminal, asked here only through `isTerminalEmulator`.
#pragma once

#include "Platform/Desktop/WindowClass.h"
#include "TavloDomain/KeyCombo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavlo {

enum class PasteKeystroke { controlV, shiftInsert };

// Whether either string of the class names a terminal emulator (letter case aside); an unknown
// class does not.
bool isTerminalEmulator(const std::optional<WindowClass>& windowClass);

// Shift+Insert for a terminal emulator, else Ctrl+V.
PasteKeystroke pasteKeystroke(const std::optional<WindowClass>& windowClass);

// The keys terminal emulators paste with: Shift+Insert, and Ctrl+Shift+V on the key that types
// "v" (`vKeyCode`).
std::vector<KeyCombo> terminalPasteKeys(std::uint32_t vKeyCode);

// Shift with the key at the Insert position.
KeyCombo shiftInsertCombo();

// The key a user pastes the clipboard with in a window of the class: Ctrl+Shift+V in a terminal
// emulator (the clipboard paste terminals bind; their Shift+Insert reads PRIMARY), else Ctrl+V.
KeyCombo clipboardPasteCombo(const std::optional<WindowClass>& windowClass);

// The key a user pastes Tavlo's copy with in a window of the class: the paste keystroke where
// PRIMARY holds the copy too (a terminal's Shift+Insert reads it), else `clipboardPasteCombo`.
// Every text that tells the user which key to press asks this.
KeyCombo userPasteCombo(const std::optional<WindowClass>& windowClass, bool primaryHoldsCopy);

// The keystroke's combination: command with V (Ctrl+V, posted on the key that types "v"), or
// `shiftInsertCombo()`.
KeyCombo pasteCombo(PasteKeystroke keystroke);

} // namespace tavlo
