// Which device a key press or a button press came from: one the user types on or moves, or an
// XTEST device through which another program posts input (xdotool, a script, a remote-control
// tool).
//
// Core events look alike whoever made them. XInput 2 tells them apart: every press is also a raw
// event that names its source device, and the X server posts XTEST input through slave devices of
// its own ("Virtual core XTEST keyboard", "Virtual core XTEST pointer"). While it listens, this
// connection hears the raw presses of every device, whatever grab is active, and keeps the latest
// few; asked about one press (its server time and keycode or button, which the core event carries
// too), it first makes a round trip, so that every raw event the server made before the question
// is on its socket, then looks the press up. A button press is found by its time alone: the core
// event names the button after the pointer's button map, the raw one before it. It listens only
// while asked to: every key typed in the session would otherwise wait on its socket unread.
//
// Main thread only, or one thread at a time.
#pragma once

#include "Platform/Desktop/X11Connection.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tavlo {

class X11InputOrigins {
public:
    static constexpr std::size_t rememberedPresses = 64;

    enum class Press { key, button };

    // Listens on the named display ($DISPLAY when empty). Throws X11Error when the server cannot
    // be reached or has no XInput 2.
    explicit X11InputOrigins(const std::string& displayName);
    ~X11InputOrigins();
    X11InputOrigins(const X11InputOrigins&) = delete;
    X11InputOrigins& operator=(const X11InputOrigins&) = delete;

    // Starts or stops hearing raw presses; each listener keeps them heard until the last stops,
    // which forgets them.
    void listen(bool on);
    // Whether the press at server time `time` (of `keycode`, for a key) came from an XTEST device;
    // none when that press was not heard (not listening then, the connection broke, or it is
    // older than what is kept). A button press heard from two devices at once counts as posted.
    std::optional<bool> isPostedByProgram(Press press, std::uint32_t time, std::uint32_t keycode = 0);

private:
    struct RawPress {
        Press kind = Press::key;
        std::uint32_t time = 0;
        std::uint32_t detail = 0;
        std::uint16_t source = 0;
    };

    void learnDevices();
    void takeWaitingEvents();

    std::unique_ptr<X11Connection> connection_;
    std::uint8_t inputOpcode_ = 0;
    std::set<std::uint16_t> postingDevices_;
    std::set<std::uint16_t> knownDevices_;
    std::deque<RawPress> presses_; // oldest first
    int listeners_ = 0;
};

} // namespace tavlo
