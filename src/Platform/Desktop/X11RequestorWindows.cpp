/*
 * Keeps requestor windows in three states: lent to a reader, released while answers are still due,
 * and spare. The map of owed answers lists a window from its creation to its destruction, whatever
 * its state, so the destructor can clean up from it alone. answered() or takeLate() settles what
 * asked() counted, and release() or takeLate() moves the window on once nothing is due. Nothing
 * here runs on a timer: windows past their grace period go when sweep() is called.
 */
#include "Platform/Desktop/X11RequestorWindows.h"

#include "Platform/Desktop/X11Connection.h"

namespace tavlo {

namespace {

// How long the end of a reader waits for answers still owed, so that its windows do not go while
// an owner is about to answer on them.
constexpr std::chrono::milliseconds lastAnswersWait{500};

} // namespace

X11RequestorWindows::X11RequestorWindows(X11Connection& connection) : connection_(connection)
{
}

X11RequestorWindows::~X11RequestorWindows()
{
    // A window can owe nothing and still be waited for: an incremental answer is settled by its
    // SelectionNotify, while its chunks keep coming.
    const auto owing = [&] {
        for (const auto& [window, count] : owed_)
            if (count > 0 || (released_.contains(window) && released_.at(window).draining))
                return true;
        return false;
    };
    try {
        const Clock::time_point deadline = Clock::now() + lastAnswersWait;
        while (!connection_.hasFailed() && owing()) {
            X11Event event = connection_.nextEvent(deadline);
            if (!event)
                break;
            takeLate(*event);
        }
        // Spare and lent windows go here too, since they have an entry even with a count of zero.
        for (const auto& [window, count] : owed_)
            connection_.destroyWindow(window);
        connection_.flush();
    } catch (const X11Error&) {
        // The connection is gone, and its windows with it.
    }
}

std::uint32_t X11RequestorWindows::lease()
{
    if (!spares_.empty()) {
        const std::uint32_t window = spares_.back();
        spares_.pop_back();
        return window;
    }
    const std::uint32_t window = connection_.createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
    owed_[window] = 0;
    return window;
}

void X11RequestorWindows::asked(std::uint32_t window)
{
    ++owed_[window];
}

void X11RequestorWindows::answered(std::uint32_t window)
{
    const auto found = owed_.find(window);
    if (found != owed_.end() && found->second > 0)
        --found->second;
}

void X11RequestorWindows::release(std::uint32_t window, Clock::time_point now, bool midIncrement)
{
    const auto found = owed_.find(window);
    if (found == owed_.end())
        return;
    // A count of zero is not enough in mid-increment: the chunks still to come would land in the
    // next conversion made on the window.
    if (found->second == 0 && !midIncrement) {
        reuseOrDestroy(window);
        return;
    }
    released_[window] = Released{now + grace, midIncrement};
}

void X11RequestorWindows::reuseOrDestroy(std::uint32_t window)
{
    released_.erase(window);
    // A spare keeps its entry in owed_. With eight spares in hand, a ninth window is destroyed and
    // its entry goes.
    if (spares_.size() < sparesKept) {
        spares_.push_back(window);
        return;
    }
    owed_.erase(window);
    connection_.destroyWindow(window);
    connection_.flush();
}

bool X11RequestorWindows::takeLate(const xcb_generic_event_t& event)
{
    xcb_connection_t* raw = connection_.raw();
    // The top bit marks events sent with SendEvent, as a SelectionNotify is, so it is dropped
    // before the type is compared.
    const std::uint8_t type = event.response_type & 0x7f;
    std::uint32_t window = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        window = notify.requestor;
        property = notify.property;
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // Our own deletions below come back as events on the window; they are taken without
        // touching its state.
        if (notify.state != XCB_PROPERTY_NEW_VALUE)
            return released_.contains(notify.window);
        window = notify.window;
        property = notify.atom;
    } else {
        return false;
    }
    const auto found = released_.find(window);
    if (found == released_.end())
        return false;
    if (type == XCB_SELECTION_NOTIFY)
        answered(window);
    if (property != XCB_NONE) {
        // Asking for none of the value tells its type and size without sending it.
        X11Reply<xcb_get_property_reply_t> header(
            xcb_get_property_reply(raw, xcb_get_property(raw, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        if (header && header->type != XCB_ATOM_NONE) {
            // An incremental answer announces itself, and ends with an empty chunk.
            if (type == XCB_SELECTION_NOTIFY)
                found->second.draining = header->type == connection_.atom("INCR");
            else if (header->bytes_after == 0)
                found->second.draining = false;
            xcb_delete_property(raw, window, property);
            connection_.flush();
        }
    }
    // This call erases the entry, so found must not be used after it.
    if (owed_[window] == 0 && !found->second.draining)
        reuseOrDestroy(window);
    return true;
}

void X11RequestorWindows::sweep(Clock::time_point now)
{
    // Collected first, because erasing inside the loop over the map would invalidate its iterator.
    // These windows are not made spares: an answer may still come on them.
    std::vector<std::uint32_t> expired;
    for (const auto& [window, released] : released_)
        if (released.until <= now)
            expired.push_back(window);
    for (const std::uint32_t window : expired) {
        released_.erase(window);
        owed_.erase(window);
        connection_.destroyWindow(window);
    }
    if (!expired.empty())
        connection_.flush();
}

} // namespace tavlo
