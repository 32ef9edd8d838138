// Which application is in front on a Wayland session, which other application was in front
// before Tavlo, and every change of them, from the compositor's foreign toplevels.
//
// The activated toplevel is the front application; its app id is matched to a desktop-file id
// through the desktop entry index, as an X window's class is (StartupWMClass, then the ids
// themselves), else it stands for itself. Tavlo's own windows live on XWayland, where the app id
// is their class, the application's id. A toplevel tells no process: handles carry pid 0, and
// activation finds the window by the application's identity. An application counts as running
// while it has a toplevel, and its last one closing is its termination. Without foreign
// toplevels no application is known ("Unknown app"). Streams end when the tracker is released.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Wayland/WaylandToplevels.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/StreamBroadcaster.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace tavlo {

class DesktopEntryIndex;

class WaylandFrontmostAppTracker final : public FrontmostAppTracking {
public:
    struct Options {
        std::string displayName; // empty: $WAYLAND_DISPLAY
        std::shared_ptr<const DesktopEntryIndex> entries; // null: the XDG application folders
        // Tavlo's own windows, which run on XWayland and are known by their class there: the
        // panel's "com.pemtar.Tavlo", and Qt's application name "Tavlo" for the others (Settings,
        // onboarding).
        std::set<std::string> ownBundleIDs = {"com.pemtar.Tavlo", "Tavlo"};
        // The class of XWayland's active window (WM_CLASS, both strings); empty without XWayland.
        // A window of XWayland shows the compositor only its class, as its app id.
        std::function<std::optional<WindowClass>()> xwaylandFrontClass;
    };

    explicit WaylandFrontmostAppTracker(Options options);
    ~WaylandFrontmostAppTracker() override;

    Task<std::optional<AppIdentity>> current() override;
    Task<std::optional<RunningAppHandle>> previousNonTavlo() override;
    // The class of the window in front, or, while one of Tavlo's is, of the window before it: the
    // panel, once it shows, is asked about the window it was opened over.
    Task<std::optional<WindowClass>> currentWindowClass() override;
    AsyncStream<std::optional<AppIdentity>> changes() override;
    AsyncStream<AppIdentity> terminations() override;

    // Asks the compositor to activate a window of the application, the one last in front first;
    // false when it has none. What the Wayland activator asks.
    bool requestActivation(const AppIdentity& identity);
    // The application in front now, asked of the compositor's state.
    std::optional<AppIdentity> frontmostNow() const;
    // The class of the window in front now: its app id in both places, all a Wayland window tells;
    // for a window of XWayland its WM_CLASS, instance and class, as X11 names it ("xterm -class
    // Notes" shows the compositor only "Notes").
    std::optional<WindowClass> frontWindowClassNow() const;
    // Whether the application has a window.
    bool hasWindow(const AppIdentity& identity) const;
    // The title of the window of the application last in front other than Tavlo, while that
    // window is open and has one.
    std::optional<std::string> previousNonTavloTitle() const;

private:
    struct State {
        std::optional<AppIdentity> current;
        std::optional<AppIdentity> previousNonTavlo;
        std::uint32_t previousWindow = 0;
        // The class of that window, read when it came to the front.
        std::optional<WindowClass> previousClass;
    };

    AppIdentity identityOf(const WaylandToplevels::Toplevel& toplevel) const;
    std::optional<WindowClass> classOf(const WaylandToplevels::Toplevel& toplevel) const;
    bool isOwn(const AppIdentity& identity) const;
    void activated(const std::optional<WaylandToplevels::Toplevel>& toplevel);
    void closed(const WaylandToplevels::Toplevel& toplevel);

    Options options_;
    Locked<State> state_;
    StreamBroadcaster<std::optional<AppIdentity>> broadcaster_;
    StreamBroadcaster<AppIdentity> terminationBroadcaster_;
    std::unique_ptr<WaylandToplevels> toplevels_;
};

} // namespace tavlo
