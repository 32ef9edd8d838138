#include "Platform/Desktop/X11ActiveWindowWatcher.h"

#include <cstring>

namespace tavlo {

X11ActiveWindowWatcher::X11ActiveWindowWatcher(const std::string& displayName, Handler handler)
    : connection_(displayName), handler_(std::move(handler))
{
    activeWindowAtom_ = connection_.atom("_NET_ACTIVE_WINDOW");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Adds to the root's event mask of this connection only; other clients keep theirs.
    xcb_change_window_attributes(connection_.raw(), connection_.root(), XCB_CW_EVENT_MASK, &mask);
    // The server serves its clients in no fixed order: without a round trip, a change another
    // client makes right after we return could be handled before our mask, and never reported.
    if (!connection_.roundTrip())
        throw X11Error("The X server closed the connection of the active-window watcher");
    if (!wakeSignal_.isOpen())
        throw X11Error("Cannot create the wake-up descriptor of the active-window watcher");
    thread_ = std::thread([this] { run(); });
}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher()
{
    stopping_ = true;
    wakeSignal_.wake();
    thread_.join();
}

std::optional<X11Window> X11ActiveWindowWatcher::readActiveWindow()
{
    xcb_connection_t* raw = connection_.raw();
    const auto cookie = xcb_get_property(raw, 0, connection_.root(), activeWindowAtom_, XCB_ATOM_WINDOW, 0, 1);
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(raw, cookie, nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    X11Window window = XCB_WINDOW_NONE;
    std::memcpy(&window, xcb_get_property_value(reply.get()), 4);
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

void X11ActiveWindowWatcher::run()
{
    try {
        while (!stopping_.load()) {
            X11Event event = connection_.nextEvent(wakeSignal_.descriptor());
            if (!event)
                continue;
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            if (notify.window != connection_.root() || notify.atom != activeWindowAtom_)
                continue;
            handler_(readActiveWindow());
        }
    } catch (const X11Error&) {
        // The server went away: there is nothing more to follow.
    }
}

} // namespace tavlo
