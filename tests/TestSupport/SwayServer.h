// A private Wayland session for one test: headless sway (wlroots' headless backend and pixman
// renderer, no GPU, no input devices) with XWayland started at once, so that Qt's windows have an
// X server inside it as on a user's Wayland session.
//
// sway refuses to run as root. A test running as root (CI here) runs it as the unprivileged
// system user "tavlo-wayland", created with useradd the first time (no home, no login shell); any
// other user runs it as itself. Its runtime folder (sockets, the configuration, what sway printed)
// is a fresh folder owned by that user. The test's own programs stay who they are and reach the
// compositor through the socket's absolute path (WAYLAND_DISPLAY may be one) and XWayland through
// DISPLAY: root passes the folder's permissions, and XWayland is told to let the test's user in
// (xhost +si:localuser:...) once it answers. Nothing here touches the user's own session.
#pragma once

#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::testing {

class SwayServer {
public:
    // Starts sway with `configuration` appended to the few lines every session needs, and waits
    // until both the compositor and XWayland answer; throws when either does not start.
    explicit SwayServer(const std::string& configuration = {});
    ~SwayServer();
    SwayServer(const SwayServer&) = delete;
    SwayServer& operator=(const SwayServer&) = delete;

    // The compositor's socket, an absolute path.
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    // XWayland's display, such as ":1".
    const std::string& xDisplay() const { return xDisplay_; }
    // WAYLAND_DISPLAY and DISPLAY for the programs the test starts.
    std::vector<std::pair<std::string, std::string>> environment() const;

    // Runs a client with this session's environment added to the test's own.
    ProcessResult runClient(const std::vector<std::string>& arguments, const std::string& input = {},
                            std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    // swaymsg against this sway, with the arguments given ("-t", "get_tree").
    ProcessResult swaymsg(const std::vector<std::string>& arguments) const;
    // sway's IPC socket, which sway's session tells its programs in SWAYSOCK.
    std::string ipcSocket() const;
    // Adds lines to the configuration, as a user editing it does; sway reads them at its next
    // reload.
    void addToConfiguration(const std::string& lines) const;

    // The command that runs `arguments` as the session's user with exactly `variables`
    // ("NAME=value"), as the programs of a user's own session run: sway starts the commands it
    // binds as that user, so the application they talk to runs as that user too.
    std::vector<std::string> asSessionUser(const std::vector<std::string>& variables, const std::vector<std::string>& arguments) const;
    // Gives a folder (and what it holds) to the session's user.
    void giveToSessionUser(const std::filesystem::path& folder) const;

private:
    TemporaryDirectory folder_;
    std::filesystem::path runtime_;
    std::string user_;
    pid_t pid_ = -1;
    std::string waylandDisplay_;
    std::string xDisplay_;
};

} // namespace tavlo::testing
