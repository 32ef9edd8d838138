// Which application is in front, which other application was in front before Tavlo, and every
// change of them.
//
// The window manager's active window tells the front application; each application seen in
// front is watched until its process ends, which is reported as its termination. Tavlo itself is
// recognised by its process or its identity and never becomes the "previous" application. A
// hidden window of Tavlo's own may stay the window manager's active window (the panel was the
// last window focused), so Tavlo counts as in front only while that window is shown; otherwise
// no application is. Streams end when the tracker is released.
//
// The active window is None between two windows while the window manager moves the focus (an
// unfocus, then the next focus), and whenever the user leaves every window. Neither is a new front
// application: `current()` answers none then, but nothing is published, so a follower keeps the
// application last in front, as a paste target should. A window of ours is published with Tavlo's
// own identity, whatever its class says, so followers can tell it apart. The keystroke class falls
// back on the last other window in front while no window or a hidden one of ours is active, since
// the keystroke reaches the window the manager focuses next.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Desktop/ProcessExitWatcher.h"
#include "Platform/Desktop/X11ActiveWindowWatcher.h"
#include "TavloSystem/DesktopApplications.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/StreamBroadcaster.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tavlo {

class FrontmostAppTracker final : public FrontmostAppTracking {
public:
    struct Options {
        std::string displayName; // empty: $DISPLAY
        std::shared_ptr<const DesktopEntryIndex> entries; // null: the XDG application folders
        // Shared with the other adapters that ask about applications; null: its own, made of
        // `displayName` and `entries`.
        std::shared_ptr<DesktopApplications> applications;
        std::int32_t ownPID = 0; // 0: this process
        std::set<std::string> ownBundleIDs = {"com.pemtar.Tavlo"};
        // On a Wayland session the display is XWayland, whose active window is None while a
        // Wayland window holds the keyboard (sway, mutter and KWin clear _NET_ACTIVE_WINDOW then),
        // out of XTEST's reach. `waylandFront` names that window's application and class where the
        // compositor tells (foreign toplevels); null where it does not.
        bool onWaylandSession = false;
        std::function<OutOfReach()> waylandFront;
        // Whether Tavlo's keys reach Wayland windows all the same (the desktop's remote desktop
        // portal, once allowed); null: they do not.
        std::function<bool()> reachesWaylandWindows;
    };

    FrontmostAppTracker();
    explicit FrontmostAppTracker(Options options);
    ~FrontmostAppTracker() override;

    Task<std::optional<AppIdentity>> current() override;
    Task<std::optional<RunningAppHandle>> previousNonTavlo() override;
    Task<std::optional<WindowClass>> currentWindowClass() override;
    Task<std::optional<WindowClass>> windowClassWhileActive(std::optional<std::uint32_t> activeWindow) override;
    Task<std::optional<AppIdentity>> applicationOwning(std::uint32_t window) override;
    std::optional<OutOfReach> frontOutOfReach() const override;
    // A Wayland window holds the keyboard now, or gets it back from a hidden window of ours:
    // XWayland names no active window on a Wayland session while a Wayland window has it.
    bool waylandWindowInFront() const;
    // Another application's X11 window is the active window, where XTEST's keys go.
    bool otherX11WindowInFront() const;
    bool reachesUnnamedFront() const override;
    AsyncStream<std::optional<AppIdentity>> changes() override;
    AsyncStream<AppIdentity> terminations() override;

private:
    struct State {
        std::optional<RunningAppHandle> current;
        std::optional<X11Window> currentWindow;
        // The identity last yielded to `changes()`; Nones are never published.
        std::optional<AppIdentity> published;
        std::optional<RunningAppHandle> previousNonTavlo;
        // The last active window that was not ours, for the keystroke class.
        std::optional<X11Window> lastOtherWindow;
        std::map<std::int32_t, AppIdentity> watched; // processes watched for their end
    };

    // The active window and the application in front through it: ours under Tavlo's own identity,
    // none for a window of ours that is hidden.
    struct ActiveWindow {
        std::optional<X11Window> window;
        std::optional<RunningAppHandle> front;
        bool isOurs = false;
    };

    bool isOwn(const RunningAppHandle& handle) const;
    ActiveWindow describe(std::optional<X11Window> window);
    void activated(std::optional<X11Window> window);
    void terminated(std::int32_t pid);

    Options options_;
    std::shared_ptr<DesktopApplications> applications_;
    Locked<State> state_;
    StreamBroadcaster<std::optional<AppIdentity>> broadcaster_;
    StreamBroadcaster<AppIdentity> terminationBroadcaster_;
    std::unique_ptr<ProcessExitWatcher> exitWatcher_;
    std::unique_ptr<X11ActiveWindowWatcher> windowWatcher_;
};

} // namespace tavlo
