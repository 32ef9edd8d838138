// A private X server for one test, and running X clients against it.
//
// Xvfb is started with -displayfd, so it picks a free display number itself and parallel test
// runs never collide or touch the user's display. Clients (xclip, xdotool, ...) are spawned with
// an argument vector, never through a shell, with DISPLAY pointing at this server only.
//
// Everything xdotool does on it goes through XTEST, as another program's input does. A server
// made `withHands` stands in for a user's own hands as well: it is Xephyr in a window of a private
// Xvfb of its own, and what xdotool does on that outer server reaches this one through Xephyr's
// own keyboard and mouse, which XInput 2 names as devices that are no XTEST ones.
#pragma once

#include "TestSupport/RunProcess.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tavlo::testing {

class XvfbServer {
public:
    enum class Input { postedOnly, withHands };

    // Starts the server and waits until it accepts connections; throws when it cannot start.
    explicit XvfbServer(Input input = Input::postedOnly);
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

    // For a server made `withHands`: the user's own hands click at the point of the screen, or
    // press the keys (xdotool's names) into the window the pointer is over; false when that could
    // not be done.
    bool handClick(int x, int y, const std::string& button = "1") const;
    bool handKeys(const std::vector<std::string>& keys) const;

private:
    // Starts an X server of that program (it prints its display number on descriptor 3) on the
    // environment's display; its process and display name.
    static std::pair<pid_t, std::string> startServer(const std::vector<std::string>& arguments,
                                                     const std::vector<std::string>& environment);
    ClientResult runHands(const std::vector<std::string>& arguments) const;

    pid_t pid_ = -1;
    std::string displayName_;
    // With hands: the outer server, in which Xephyr shows this one.
    pid_t outerPid_ = -1;
    std::string outerDisplayName_;
};

} // namespace tavlo::testing
