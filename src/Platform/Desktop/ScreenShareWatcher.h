// Whether the screen is being shared or recorded, as far as the desktop says so on the session bus.
//
// GNOME runs every screen cast as a session of its screen-cast service, org.gnome.Mutter.ScreenCast:
// a share through the desktop portal, GNOME's own screen recorder (org.gnome.Shell.Screencast
// records through it) and a remote desktop alike. Each session is exported at
// /org/gnome/Mutter/ScreenCast/Session/<id> while it lasts. The watcher lists the objects below
// that path (the service's Introspect) when it is made, whenever a stream of a session starts
// (PipeWireStreamAdded), a session ends (its Closed, or the Closed of the remote-desktop session
// that drives it) and whenever the service's owner changes; the screen counts as shared while
// one session is listed. A listing that finds no service leaves the watcher unable to tell.
//
// No other desktop says so: KDE Plasma and the wlroots compositors cast through Wayland protocols
// and PipeWire alone, and on X11 any client reads the screen without asking anyone. There
// `canTell` is false, and so is `isShared`.
//
// Signals are believed only from the current owners of the service's names, and each only makes
// the watcher look again. Listings run one at a time on the shared thread pool, up to a second
// each; a listing that times out keeps what was known. Reading the state never touches the bus.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo {

struct ScreenShareState {
    // Whether the desktop says when the screen is shared.
    bool canTell = false;
    bool isShared = false;

    bool operator==(const ScreenShareState&) const = default;
};

class ScreenShareWatcher {
public:
    // Watches the bus at `busAddress`; a bus that cannot be reached leaves the watcher unable to
    // tell. The first listing is under way when this returns.
    explicit ScreenShareWatcher(const std::string& busAddress);
    // The user's session bus.
    ScreenShareWatcher();
    ~ScreenShareWatcher();
    ScreenShareWatcher(const ScreenShareWatcher&) = delete;
    ScreenShareWatcher& operator=(const ScreenShareWatcher&) = delete;

    ScreenShareState current() const;
    bool isShared() const { return current().isShared; }

    // Called on a pool thread with each new state, in order. The handler must own what it
    // touches.
    [[nodiscard]] Subscription observe(std::function<void(const ScreenShareState&)> handler);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tavlo
