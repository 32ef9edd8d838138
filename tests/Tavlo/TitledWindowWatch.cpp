/*
 * Finds X windows by title and waits for them to appear or go, sleeping on the connection's socket
 * between checks. Each check asks the server afresh for viewable windows and their titles; an
 * event only tells the wait loop that another check is due. The constructor selects the root's
 * events, and reading those events selects title changes on each newly created window, so a late
 * title also wakes the loop.
 */
#include "TitledWindowWatch.h"

#include <algorithm>
#include <iterator>

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tavlo::testing {

namespace {

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB leaves freeing a reply to the caller. A null reply, as a failed request gives, is fine:
// unique_ptr skips its deleter for null.
template <typename Reply> ReplyPointer<Reply> owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name)
{
    const auto reply = owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

TitledWindowWatch::TitledWindowWatch(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
{
    if (xcb_connection_has_error(connection_)) {
        // xcb_connect returns an object even on failure, and the destructor does not run when the
        // constructor throws.
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot connect to the X server " + display);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
    // Awaiting these replies also sends the buffered event selection above, so the server is
    // already reporting events when the constructor returns.
    windowName_ = atom(connection_, "_NET_WM_NAME");
    utf8String_ = atom(connection_, "UTF8_STRING");
}

TitledWindowWatch::~TitledWindowWatch()
{
    xcb_disconnect(connection_);
}

std::optional<std::uint32_t> TitledWindowWatch::waitForWindow(const std::string& title, std::chrono::milliseconds limit)
{
    std::optional<std::uint32_t> found;
    waitUntil([&] { return (found = viewableWindowTitled(title)).has_value(); }, limit);
    return found;
}

bool TitledWindowWatch::waitUntilGone(const std::string& title, std::chrono::milliseconds limit)
{
    return waitUntil([&] { return !viewableWindowTitled(title); }, limit);
}

bool TitledWindowWatch::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition())
            return true;
        // Events read while the replies above were awaited are in the connection's queue already.
        if (takeEvents())
            continue;
        // Rounds down: 0.6 ms left becomes 0 and ends the wait. The condition was tested first, so
        // even a zero limit gets one test.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        if (::poll(&descriptor, 1, static_cast<int>(left.count())) < 0 || xcb_connection_has_error(connection_))
            return false;
        // After a timeout the loop goes round too, giving the condition a last test before false
        // is returned.
        takeEvents();
    }
}

void TitledWindowWatch::askToClose(std::uint32_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection_, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection_, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // No reply is awaited here, so without the flush the message could stay in the output buffer.
    xcb_flush(connection_);
}

std::string TitledWindowWatch::viewableTitles()
{
    std::string titles;
    for (const xcb_window_t window : viewableWindows())
        titles += "\"" + titleOf(window) + "\" ";
    return titles;
}

std::optional<std::uint32_t> TitledWindowWatch::viewableWindowTitled(const std::string& title)
{
    for (const xcb_window_t window : viewableWindows())
        if (titleOf(window) == title)
            return window;
    return std::nullopt;
}

std::vector<xcb_window_t> TitledWindowWatch::viewableWindows()
{
    // Under a window manager a titled window sits in an untitled frame of the manager's, a child
    // of the root: the frames are looked into.
    std::vector<xcb_window_t> windows;
    for (const xcb_window_t top : viewableChildren(root_)) {
        windows.push_back(top);
        // A root holding "Settings" and an untitled frame around "Welcome" gives Settings, the
        // frame, then Welcome; deeper levels are not searched.
        if (titleOf(top).empty())
            std::ranges::copy(viewableChildren(top), std::back_inserter(windows));
    }
    return windows;
}

std::vector<xcb_window_t> TitledWindowWatch::viewableChildren(xcb_window_t parent)
{
    std::vector<xcb_window_t> windows;
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index)
        if (isViewable(children[index]))
            windows.push_back(children[index]);
    return windows;
}

std::string TitledWindowWatch::titleOf(xcb_window_t window)
{
    const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{windowName_, utf8String_}, {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
    for (const auto& [property, type] : names) {
        const auto reply =
            owned(xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr));
        // For a property of another type the server answers with the real type and no bytes, and
        // for an absent one with type none; both move on to the older name. The length 1024 counts
        // 4-byte units, so at most 4096 bytes are read.
        if (reply && reply->type == type && reply->format == 8)
            return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

bool TitledWindowWatch::isViewable(xcb_window_t window)
{
    // Viewable means mapped with every ancestor mapped. A window destroyed since it was listed
    // gives no reply and counts as not viewable.
    const auto attributes = owned(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool TitledWindowWatch::takeEvents()
{
    bool any = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        any = true;
        // The mask drops the bit that marks events sent by a client: 0x90 becomes 0x10,
        // XCB_CREATE_NOTIFY.
        if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, reinterpret_cast<xcb_create_notify_event_t*>(event)->window, XCB_CW_EVENT_MASK,
                                         &events);
        }
        std::free(event);
    }
    // The selections made above must reach the server before the caller sleeps in poll, or a title
    // change would not wake it.
    xcb_flush(connection_);
    return any;
}

} // namespace tavlo::testing
