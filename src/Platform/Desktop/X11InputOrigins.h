// Which keyboard a key press came from: one the user types on, or the XTEST device through which
// another program posts keys (xdotool, a script, a remote-control tool).
//
// Core key events look alike whoever made them. XInput 2 tells them apart: every press is also a
// raw event that names its source device, and the X server posts XTEST input through slave
// devices of its own ("Virtual core XTEST keyboard"). While it listens, this connection hears the
// raw presses of every device and keeps the latest few; asked about one press (its server time and
// keycode, which the core event carries too), it first makes a round trip, so that every raw event
// the server made before the question is on its socket, then looks the press up. It listens only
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

class X11KeyOrigins {
public:
    static constexpr std::size_t rememberedPresses = 64;

    // Listens on the named display ($DISPLAY when empty). Throws X11Error when the server cannot
    // be reached or has no XInput 2.
    explicit X11KeyOrigins(const std::string& displayName);
    ~X11KeyOrigins();
    X11KeyOrigins(const X11KeyOrigins&) = delete;
    X11KeyOrigins& operator=(const X11KeyOrigins&) = delete;

    // Starts or stops hearing raw presses; stopping forgets those heard.
    void listen(bool on);
    // Whether the press of `keycode` at server time `time` came from an XTEST device; none when
    // that press was not heard (not listening then, the connection broke, or it is older than
    // what is kept).
    std::optional<bool> isPostedByProgram(std::uint32_t time, std::uint32_t keycode);

private:
    struct RawPress {
        std::uint32_t time = 0;
        std::uint32_t keycode = 0;
        std::uint16_t source = 0;
    };

    void learnDevices();
    void takeWaitingEvents();

    std::unique_ptr<X11Connection> connection_;
    std::uint8_t inputOpcode_ = 0;
    std::set<std::uint16_t> postingDevices_;
    std::set<std::uint16_t> knownDevices_;
    std::deque<RawPress> presses_; // oldest first
    bool listening_ = false;
};

} // namespace tavlo
