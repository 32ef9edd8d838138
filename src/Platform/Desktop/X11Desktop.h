// Questions about the desktop's windows and screens, answered by the X server.
//
// The window manager publishes the active window and the client list on the root window (EWMH);
// each client names its process, title and class on its own windows. Screens come from RandR
// monitors, idle time from the screen-saver extension. Calls block for one round trip and may
// come from any thread (they are serialised on the object's own connection). A window that
// vanished between two questions simply answers nothing.
#pragma once

#include "Platform/Desktop/WindowClass.h"
#include "Platform/Desktop/X11Connection.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

using X11Window = std::uint32_t;

struct DesktopRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const DesktopRect&) const = default;
};

// What a window says about the client that made it.
struct WindowFacts {
    std::optional<std::int32_t> processID; // as X11Desktop::processID answers
    std::optional<WindowClass> windowClass;
    std::optional<std::string> applicationID; // as X11Desktop::applicationID answers
    std::optional<X11Window> clientLeader; // as X11Desktop::clientLeader answers
};

// The windows the window manager names: the active one and those it manages.
struct ManagedWindows {
    std::optional<X11Window> active;
    std::vector<X11Window> clients; // as X11Desktop::clientWindows answers
};

struct DesktopMonitor {
    std::uint32_t identifier = 0; // the atom of the monitor's name
    std::string name; // the RandR monitor name ("HDMI-1", "screen")
    DesktopRect bounds;
    bool primary = false;
};

class X11Desktop {
public:
    // Connects to the named display, or to $DISPLAY when empty; throws X11Error.
    explicit X11Desktop(const std::string& displayName = {});

    // The window manager's active window; none when it names none.
    std::optional<X11Window> activeWindow();
    // The windows the window manager manages (_NET_CLIENT_LIST), else the root's mapped
    // children when no window manager publishes a list.
    std::vector<X11Window> clientWindows();
    // The managed windows bottom to top (_NET_CLIENT_LIST_STACKING); empty without a list.
    std::vector<X11Window> stackingClientWindows();
    // _NET_WM_PID of the window, else the process of the local client that made it.
    std::optional<std::int32_t> processID(X11Window window);
    // The same for several windows, in their order, asked in one round trip.
    std::vector<std::optional<std::int32_t>> processIDs(const std::vector<X11Window>& windows);
    // _NET_WM_NAME, else WM_NAME when it is plain text; none when empty.
    std::optional<std::string> title(X11Window window);
    std::optional<WindowClass> windowClass(X11Window window);
    // The desktop-file id the window's toolkit names (GTK's _GTK_APPLICATION_ID, KDE's
    // _KDE_NET_WM_DESKTOP_FILE); none when it names none.
    std::optional<std::string> applicationID(X11Window window);
    // The window that stands for the window's whole client (WM_CLIENT_LEADER, which toolkits set
    // also on their unmapped helper windows); none when it names none.
    std::optional<X11Window> clientLeader(X11Window window);
    // Everything each window says of its client, and the managed windows too when asked, in one
    // round trip: a clipboard owner's application is looked up before its copy may be asked for,
    // and the owner of a quick copy is gone a few round trips later.
    std::vector<WindowFacts> facts(const std::vector<X11Window>& windows, ManagedWindows* managed = nullptr);
    ManagedWindows managedWindows();
    // Whether the window and every ancestor are mapped; false when it is gone.
    bool isViewable(X11Window window);
    // The window's rectangle in root coordinates (top-left origin, y downwards).
    std::optional<DesktopRect> frame(X11Window window);
    // Asks the window manager to activate the window (an EWMH _NET_ACTIVE_WINDOW message from an
    // application); false when the request could not be sent.
    bool requestActivation(X11Window window);

    // The RandR monitors, the primary one first, then in the server's order.
    std::vector<DesktopMonitor> monitors();
    // The current desktop's work area (_NET_WORKAREA), which excludes docks and panels; none
    // when the window manager publishes none.
    std::optional<DesktopRect> workArea();
    // _NET_CURRENT_DESKTOP; none when the window manager publishes none.
    std::optional<std::uint32_t> currentDesktop();
    // Milliseconds since the last keyboard or pointer input; none without the extension.
    std::optional<std::uint32_t> idleMilliseconds();
    // Whether the server lets clients synthesise input events (XTEST).
    bool hasInputSynthesis();

private:
    std::optional<std::vector<std::uint8_t>> property(X11Window window, xcb_atom_t name, xcb_atom_t type);
    // The root's mapped top-level windows, for a window manager that publishes no client list.
    std::vector<X11Window> mappedTopLevelWindows();

    std::mutex mutex_;
    X11Connection connection_;
};

} // namespace tavlo
