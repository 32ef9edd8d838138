// A private X server for one test, and running X clients against it.
//
// Xvfb is started with -displayfd, so it picks a free display number itself and parallel test
// runs never collide or touch the user's display. Clients (xclip, xdotool, ...) are spawned with
// an argument vector, never through a shell, with DISPLAY pointing at this server only.
#pragma once

#include "TestSupport/RunProcess.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tavlo::testing {

class XvfbServer {
public:
    // Starts the server and waits until it accepts connections; throws when it cannot start.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The display name to connect to, such as ":42".
    const std::string& displayName() const { return displayName_; }

    using ClientResult = ProcessResult;

    // Runs a client to its end with DISPLAY set to this server, `input` on its standard input.
    // A client still running after `limit` is killed. Clients that fork a background process
    // (xclip -i serving a selection) return when the foreground process exits; the background
    // process ends with the server at the latest.
    ClientResult runClient(const std::vector<std::string>& arguments, const std::string& input = {},
                           std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

    // Moves the pointer to the point of the screen and returns once the server has it there;
    // false when xdotool failed. `xdotool mousemove --sync` waits for the pointer to move, so a
    // move to where the pointer already is waits about 15 s for a motion that never comes: this
    // moves only a pointer that is elsewhere.
    bool movePointerTo(int x, int y) const;
    // The same for a point of a window, in the window's own coordinates (`window` as xdotool
    // names it, a decimal id).
    bool movePointerTo(const std::string& window, int x, int y) const;

private:
    pid_t pid_ = -1;
    std::string displayName_;
};

} // namespace tavlo::testing
