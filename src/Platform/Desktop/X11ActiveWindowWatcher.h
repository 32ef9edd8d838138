// Follows the window manager's active window and reports every change of it.
//
// A thread of its own waits for property changes on the root window (its own X connection, so
// it never steals events from another component) and calls the handler with the new active
// window, or none when the window manager names none. The handler runs on that thread; it is
// not called for the state at start. Stopping (destruction) joins the thread.
#pragma once

#include "Platform/Files/WakeSignal.h"
#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/X11Desktop.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace tavlo {

class X11ActiveWindowWatcher {
public:
    using Handler = std::function<void(std::optional<X11Window>)>;

    // Connects to the named display (or $DISPLAY) and starts watching; throws X11Error.
    X11ActiveWindowWatcher(const std::string& displayName, Handler handler);
    ~X11ActiveWindowWatcher();
    X11ActiveWindowWatcher(const X11ActiveWindowWatcher&) = delete;
    X11ActiveWindowWatcher& operator=(const X11ActiveWindowWatcher&) = delete;

private:
    void run();
    std::optional<X11Window> readActiveWindow();

    X11Connection connection_;
    Handler handler_;
    xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
    WakeSignal wakeSignal_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace tavlo
