// One connection to an X server, with interned atoms, windows of our own and waits for events.
//
// Each X11 component (selection reader, selection owner, selection watcher, key poster) opens
// its own connection and uses it from one thread at a time: xcb queues events for whichever
// caller happens to read the socket, so sharing a connection between an event loop and other
// threads would make the loop miss its wake-ups. Not for use outside src/Platform.
#pragma once

#include "Platform/Desktop/X11Error.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

// Frees what xcb hands out with malloc (replies, events).
struct X11Free {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using X11Reply = std::unique_ptr<T, X11Free>;
using X11Event = X11Reply<xcb_generic_event_t>;

using X11Deadline = std::chrono::steady_clock::time_point;

class X11Connection {
public:
    // Connects to the named display, or to $DISPLAY when the name is empty.
    explicit X11Connection(const std::string& displayName);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* raw() const { return connection_; }
    xcb_window_t root() const { return screen_->root; }
    // True once the connection broke; every later request fails.
    bool hasFailed() const { return xcb_connection_has_error(connection_) != 0; }

    // The atom of a name, interned on first use and cached.
    xcb_atom_t atom(std::string_view name);
    // The names of several atoms, asked in one round trip; unknown atoms give empty names.
    std::vector<std::string> atomNames(const std::vector<xcb_atom_t>& atoms);

    // A small unmapped window of ours that receives the given events; destroyed by the caller.
    xcb_window_t createWindow(std::uint32_t eventMask);
    // Marks every window this connection makes as a selection reader's of this process, until
    // the connection closes: a selection owner tells another application's request from a read
    // of this process's own by isReaderWindow.
    void markAsSelectionReader();
    static bool isReaderWindow(const std::string& displayName, xcb_window_t window);
    void destroyWindow(xcb_window_t window);

    // Has the server report, as XFixes events to `window`, every change of the selection's owner
    // (taken over, owner window destroyed, owner client gone). Returns the first XFixes event
    // code; throws X11Error when the server lacks XFixes or does not answer.
    std::uint8_t watchSelectionOwner(xcb_window_t window, xcb_atom_t selection);
    // True for such an owner change, given the code watchSelectionOwner returned.
    static bool isSelectionOwnerChange(const xcb_generic_event_t& event, std::uint8_t firstXFixesEvent);

    // Answers a selection request as its owner: tells the requestor that the conversion waits in
    // `property`, or was refused when `property` is none, and sends it at once.
    void answerSelectionRequest(const xcb_selection_request_event_t& request, xcb_atom_t property);

    // The largest request the server takes, in bytes.
    std::size_t maximumRequestBytes() const;

    // Sends everything queued; throws when the connection has failed.
    void flush();
    // Waits until the server has handled every request sent before; false when the connection
    // was lost.
    bool roundTrip();

    // The next event, waiting until the deadline. Returns null when the deadline passed or when
    // `wakeDescriptor` (if not -1) became readable first. Throws when the connection broke.
    X11Event nextEvent(X11Deadline deadline, int wakeDescriptor = -1);
    // Like nextEvent, without a deadline.
    X11Event nextEvent(int wakeDescriptor);

    // A server timestamp taken now: appends nothing to a property of `window` (which must select
    // property changes) and waits for the notification. Other events that arrive meanwhile are
    // handed to `other`. Throws when the server does not answer by the deadline.
    template <typename Handler> xcb_timestamp_t serverTime(xcb_window_t window, X11Deadline deadline, Handler&& other);

private:
    void requestTimestamp(xcb_window_t window);
    xcb_timestamp_t timestampOf(xcb_window_t window, const xcb_generic_event_t& event);

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    std::string display_;
    bool isSelectionReader_ = false;
    std::mutex atomsMutex_;
    std::unordered_map<std::string, xcb_atom_t> atomsByName_;
    std::unordered_map<xcb_atom_t, std::string> namesByAtom_;
};

template <typename Handler> xcb_timestamp_t X11Connection::serverTime(xcb_window_t window, X11Deadline deadline, Handler&& other)
{
    requestTimestamp(window);
    for (;;) {
        X11Event event = nextEvent(deadline);
        if (!event)
            throw X11Error("The X server did not answer a timestamp request in time");
        if (const xcb_timestamp_t time = timestampOf(window, *event); time != XCB_CURRENT_TIME)
            return time;
        other(*event);
    }
}

} // namespace tavlo
