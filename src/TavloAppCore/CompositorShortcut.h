// The global shortcut on a Wayland session, where an X11 key grab sees only keys sent to XWayland
// windows: the compositor itself must run "tavlo open" on the panel shortcut. This says whether
// that is needed and what to add to the compositor's configuration: for sway the whole bindsym
// line, elsewhere the command to bind.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloSystem/DesktopBackend.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct CompositorShortcut {
    // The command the compositor runs; it opens the panel over the window in front as the
    // shortcut does (and closes it when shown).
    static constexpr std::string_view command = "tavlo open";

    // What to copy into the compositor's configuration: "bindsym Ctrl+Alt+V exec tavlo open" for
    // sway, the command elsewhere; none outside a Wayland session.
    static std::optional<std::string> configurationLine(const DesktopBackend& backend, const KeyCombo& shortcut);
};

} // namespace tavlo
