// Which application is in front, which was in front before this program, and their changes.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Desktop/WindowClass.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloSystem/RunningAppHandle.h"

#include <optional>

namespace tavlo {

class FrontmostAppTracking {
public:
    // The window in front while the paste keystroke cannot reach it, with its application and its
    // class (which tells the key the user pastes there with) where the desktop names them.
    struct OutOfReach {
        std::optional<AppIdentity> app;
        std::optional<WindowClass> windowClass;
        bool operator==(const OutOfReach&) const = default;
    };

    virtual ~FrontmostAppTracking() = default;

    // The application in front now.
    virtual Task<std::optional<AppIdentity>> current() = 0;
    // The most recent front application that is not this program, only while it still runs.
    virtual Task<std::optional<RunningAppHandle>> previousNonTavlo() = 0;
    // The class of the window a keystroke posted now reaches, asked afresh (it decides the paste
    // keystroke): the active window's, or, while none or a hidden one of ours is active, the last
    // other window's that was.
    virtual Task<std::optional<WindowClass>> currentWindowClass() = 0;
    // The same for the moment `activeWindow` was the active window (or none was): the keystroke of
    // a press made then. A tracker that cannot tell windows apart answers for now.
    virtual Task<std::optional<WindowClass>> windowClassWhileActive(std::optional<std::uint32_t> /*activeWindow*/)
    {
        std::optional<WindowClass> now = co_await currentWindowClass();
        co_return now;
    }
    // The application that owns a window, asked for the owner of a copy: the one the window (or
    // its client leader) names, the front application when the window belongs to its process,
    // otherwise none ("Unknown app": a window that says nothing of its program, as xclip's). A
    // tracker that cannot tell the windows of applications apart answers with the front one.
    virtual Task<std::optional<AppIdentity>> applicationOwning(std::uint32_t /*window*/)
    {
        std::optional<AppIdentity> front = co_await current();
        co_return front;
    }
    // The window in front now when a keystroke posted now would not reach it: where this
    // desktop's keystrokes reach only some windows (X11's, on a Wayland session, reach only
    // XWayland's) and the one in front is not among them. None where every window is reached.
    // Asked as a paste target is taken, before a window of ours comes forward.
    virtual std::optional<OutOfReach> frontOutOfReach() const { return std::nullopt; }
    // A window that names no application holds the keyboard, and a keystroke posted now reaches it
    // all the same: a Wayland window typed into through the desktop's remote desktop portal. It is
    // pasted into as the window in front.
    virtual bool reachesUnnamedFront() const { return false; }
    // Each change of the front application (absent when its window cannot be identified; a moment
    // with no active window is no change); a new stream per call.
    virtual AsyncStream<std::optional<AppIdentity>> changes() = 0;
    // Each application with a bundle identifier that quits; a new stream per call.
    virtual AsyncStream<AppIdentity> terminations() = 0;
};

} // namespace tavlo
