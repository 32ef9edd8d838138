// Whether the desktop holds a key combination, for the shortcut fields of the settings: another
// client of the display server has grabbed it (or the server acts on it itself), so it would
// never reach this program. Combinations the hotkey centre's dispatcher has registered are ours
// and never count as held. Main thread (it reads the dispatcher's registrations).
#pragma once

#include "TavloDomain/KeyCombo.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo {

class HotkeyDispatcher;

// Asks the display server `displayName` ($DISPLAY when empty) through a grab service of its own,
// made at the first question; no display server holds nothing.
std::function<bool(KeyCombo)> desktopHeldShortcuts(std::weak_ptr<HotkeyDispatcher> ours, std::string displayName = {});

} // namespace tavlo
