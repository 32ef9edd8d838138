// Why the panel closes: dismissed, pasted from, lost the focus, or toggled by the hotkey.
#pragma once

namespace tavlo {

enum class PanelCloseReason { escape, pasted, lostFocus, hotkeyToggle };

} // namespace tavlo
