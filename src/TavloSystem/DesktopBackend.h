// Which display server's protocols Tavlo's desktop adapters speak, chosen once at start.
//
// On a Wayland session ($WAYLAND_DISPLAY set) whose compositor offers data control, capture,
// writes and paste go through Wayland protocols: data control for the clipboard and the primary
// selection, foreign toplevels for the application in front, the virtual keyboard for the paste
// keystroke. Qt's windows stay on XWayland either way. A compositor with data control that lends
// no virtual keyboard to applications (KDE Plasma's KWin) keeps data control for the clipboard,
// while the window in front and the paste keystroke go as on X11 through XWayland, whose windows
// take XTEST's keys. Everywhere else (X11, or a compositor without data control, such as GNOME's)
// the X11 adapters serve, through XWayland where that is all there is. The choice also tells
// diagnostics and the settings what the compositor lacks.
#pragma once

#include "Platform/Wayland/WaylandCompositorProbe.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct DesktopBackend {
    enum class Kind { x11, wayland };

    Kind kind = Kind::x11;
    // The session's Wayland display; empty outside a Wayland session.
    std::string waylandDisplay;
    // What that compositor offers; all false outside a Wayland session.
    WaylandCompositorFeatures compositor;
    // The session's compositor is sway ($SWAYSOCK), whose configuration line can be given whole.
    bool isSway = false;
    // The session's desktop is GNOME or KDE Plasma ($XDG_CURRENT_DESKTOP): what their compositors
    // relay to XWayland, and the services they offer, differ.
    bool isGnome = false;
    bool isKde = false;
    // On a Wayland backend without a virtual keyboard, the front window is XWayland's active window
    // and the paste keystroke goes to X11 windows through XTEST.
    bool keysThroughXWayland = false;
    // The desktop's global shortcut service (KDE Plasma's) takes Tavlo's shortcuts, which it sees
    // in every window: the compositor needs no lines of ours.
    bool desktopTakesShortcuts = false;
    // The words that start this run's command-line tool from the compositor's bindings: its
    // absolute path, then the data folder of an isolated run ("--data-dir", D). Set at launch;
    // the bare name until then.
    std::vector<std::string> toolInvocation{"tavlo"};

    bool isWaylandSession() const { return !waylandDisplay.empty(); }
    // The paste keystroke can be sent: always through XTEST on X11 and into XWayland's windows,
    // through the virtual keyboard on Wayland.
    bool postsKeystrokesItself() const { return kind == Kind::x11 || compositor.virtualKeyboard || keysThroughXWayland; }
    // Tavlo's own keys reach Wayland windows without the desktop's consent: through a virtual
    // keyboard. Elsewhere only the desktop's remote desktop portal, once allowed, types there.
    bool typesIntoWaylandWindows() const { return kind == Kind::wayland && compositor.virtualKeyboard; }

    // "Wayland (data control)" or "X11", with the session's kind when they differ ("X11 through
    // XWayland").
    std::string name() const;
    // One line on what the compositor lacks, or empty.
    std::string lacking() const;

    // Reads the environment through `variable` (getenv by default) and asks the compositor.
    static DesktopBackend choose(const std::function<std::optional<std::string>(const char*)>& variable = {});
    // Decides from what the compositor offers; `waylandDisplay` empty outside a Wayland session.
    static DesktopBackend decide(std::string waylandDisplay, WaylandCompositorFeatures compositor);

    bool operator==(const DesktopBackend&) const = default;
};

} // namespace tavlo
