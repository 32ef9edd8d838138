// A private Wayland desktop for one test: a headless compositor with XWayland started at once, so
// that Qt's windows have an X server inside it as on a user's Wayland session. Three of them, as
// users meet them: sway (SwayServer.h), GNOME's mutter (`mutter --headless --wayland
// --virtual-monitor 1600x1000`) and KDE Plasma's KWin (`kwin_wayland --virtual --xwayland`).
//
// Neither sway nor XWayland run as root here. A test running as root (CI here) runs the desktop as
// the unprivileged system user "tavlo-wayland", created with useradd the first time (no home, no
// login shell); any other user runs it as itself. Its runtime folder (sockets, configuration, what
// the compositor printed) is a fresh folder owned by that user. mutter and KWin run on a session
// bus of their own, started with them, where they publish their services (mutter's remote desktop,
// KWin's global shortcuts); the programs of the session use that bus, as on a user's desktop. The
// test's own programs stay who they are and reach the compositor through the socket's absolute
// path and XWayland through DISPLAY: root passes the folder's permissions, and XWayland is told to
// let the test's user in (xhost +si:localuser:...) once it answers. Nothing here touches the
// user's own session.
#pragma once

#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::testing {

class WaylandDesktop {
public:
    enum class Kind { sway, mutter, kwin };

    // Starts mutter or KWin and waits until the compositor, XWayland and the session bus answer;
    // throws when any does not start. (sway: SwayServer.)
    static std::unique_ptr<WaylandDesktop> start(Kind kind);

    virtual ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    Kind kind() const { return kind_; }
    // "sway", "mutter" or "KWin", for test names and messages.
    std::string name() const;
    // XDG_CURRENT_DESKTOP of the session: "sway", "GNOME" or "KDE".
    std::string currentDesktop() const;

    // The compositor's socket, an absolute path.
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    // XWayland's display, such as ":1".
    const std::string& xDisplay() const { return xDisplay_; }
    // The session bus of the desktop's services; empty for sway, which has none.
    const std::string& sessionBus() const { return sessionBus_; }
    // WAYLAND_DISPLAY and DISPLAY for the programs the test starts.
    std::vector<std::pair<std::string, std::string>> environment() const;
    // Runs a client with this session's environment added to the test's own.
    ProcessResult runClient(const std::vector<std::string>& arguments, const std::string& input = {},
                            std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

    // The command that runs `arguments` as the session's user with exactly `variables`
    // ("NAME=value"), as the programs of a user's own session run.
    std::vector<std::string> asSessionUser(const std::vector<std::string>& variables, const std::vector<std::string>& arguments) const;
    // Gives a folder (and what it holds) to the session's user.
    void giveToSessionUser(const std::filesystem::path& folder) const;
    // What the compositor printed so far.
    std::string log() const;
    // Whether the compositor still takes connections: false once it died.
    bool answers() const;

protected:
    explicit WaylandDesktop(Kind kind);

    // Spawns `arguments` as the session's user with `variables` (beside PATH, HOME and
    // XDG_RUNTIME_DIR), in a process group of its own so that what it starts ends with it, its
    // output going to the log.
    void launch(std::vector<std::string> variables, const std::vector<std::string>& arguments);
    // Waits for the compositor's socket and for the lines that the session's first program writes
    // into `announcement` (DISPLAY, then the session bus where there is one), then lets the test's
    // user into XWayland; throws with the log when they do not come.
    void awaitSession(const std::filesystem::path& announcement);

    TemporaryDirectory folder_;
    std::filesystem::path runtime_;
    std::string user_;
    std::string waylandDisplay_;

private:
    Kind kind_;
    pid_t pid_ = -1;
    std::string xDisplay_;
    std::string sessionBus_;
};

} // namespace tavlo::testing
