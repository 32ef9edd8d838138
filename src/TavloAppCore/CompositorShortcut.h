// The global shortcuts on a Wayland session, where an X11 key grab sees only keys sent to XWayland
// windows: the compositor itself must run this run's tool on each shortcut ("tavlo open" for the
// panel, "tavlo queue next" for Paste Next in Queue, "tavlo shortcut ACTION" for the others). This
// says whether that is needed and what to add to the compositor's configuration: for sway the whole
// bindsym line, elsewhere the command to bind. The command names the tool by its absolute path, so
// it runs whatever the compositor's PATH holds, and carries the data folder of an isolated run.
#pragma once

#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloSystem/DesktopBackend.h"

#include <optional>
#include <string>

namespace tavlo {

struct CompositorShortcut {
    // The tool's words that do what the shortcut of `action` does ("open", "queue next",
    // "shortcut skipInQueue"); none for an action with a target, which no tool command names.
    static std::optional<std::string> toolWords(const HotkeyAction& action);

    // What to copy into the compositor's configuration: "bindsym Ctrl+Alt+V exec /usr/bin/tavlo open"
    // for sway, the command elsewhere; none outside a Wayland session or for an action the tool
    // cannot run.
    static std::optional<std::string> configurationLine(const DesktopBackend& backend, const KeyCombo& shortcut,
                                                        const HotkeyAction& action = HotkeyAction(HotkeyAction::Case::togglePanel));
};

} // namespace tavlo
