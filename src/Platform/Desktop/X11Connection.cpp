#include "Platform/Desktop/X11Connection.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <poll.h>
#include <utility>

namespace tavlo {

namespace {

constexpr std::string_view timestampProperty = "_TAVLO_TIMESTAMP";

// Milliseconds left until the deadline, rounded up, for poll().
int pollTimeout(X11Deadline deadline)
{
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(milliseconds, 1'000'000'000));
}

// The resource-ID ranges of this process's selection readers' connections: every window a
// connection makes has an ID within its range.
struct ReaderConnection {
    std::string display;
    std::uint32_t base;
    std::uint32_t mask;
};

// Never destroyed: a pasteboard of a static's may close its connections after static storage
// of this file has gone.
std::mutex& readerConnectionsMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::vector<ReaderConnection>& readerConnections()
{
    static auto* connections = new std::vector<ReaderConnection>;
    return *connections;
}

std::string resolvedDisplay(const std::string& displayName)
{
    if (!displayName.empty())
        return displayName;
    const char* environment = std::getenv("DISPLAY");
    return environment != nullptr ? environment : "";
}

} // namespace

X11Connection::X11Connection(const std::string& displayName)
{
    int screenNumber = 0;
    connection_ = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        const std::string shown = displayName.empty() ? "$DISPLAY" : displayName;
        throw X11Error("Cannot connect to the X server at " + shown + "; check that an X server (or XWayland) runs and DISPLAY names it");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index)
        xcb_screen_next(&screens);
    screen_ = screens.data;
    assert(screen_ != nullptr);
    display_ = resolvedDisplay(displayName);
}

X11Connection::~X11Connection()
{
    if (isSelectionReader_) {
        const std::uint32_t base = xcb_get_setup(connection_)->resource_id_base;
        std::lock_guard lock(readerConnectionsMutex());
        std::vector<ReaderConnection>& connections = readerConnections();
        const auto found = std::find_if(connections.begin(), connections.end(), [&](const ReaderConnection& connection) {
            return connection.display == display_ && connection.base == base;
        });
        if (found != connections.end())
            connections.erase(found);
    }
    xcb_disconnect(connection_);
}

void X11Connection::markAsSelectionReader()
{
    if (std::exchange(isSelectionReader_, true))
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    std::lock_guard lock(readerConnectionsMutex());
    readerConnections().push_back({display_, setup->resource_id_base, setup->resource_id_mask});
}

bool X11Connection::isReaderWindow(const std::string& displayName, xcb_window_t window)
{
    const std::string display = resolvedDisplay(displayName);
    std::lock_guard lock(readerConnectionsMutex());
    return std::any_of(readerConnections().begin(), readerConnections().end(), [&](const ReaderConnection& connection) {
        return connection.display == display && (window & ~connection.mask) == connection.base;
    });
}

xcb_atom_t X11Connection::atom(std::string_view name)
{
    {
        std::lock_guard lock(atomsMutex_);
        if (auto found = atomsByName_.find(std::string(name)); found != atomsByName_.end())
            return found->second;
    }
    const auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data());
    X11Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    if (!reply)
        throw X11Error("The X server did not intern the atom " + std::string(name) + "; the connection was lost");
    std::lock_guard lock(atomsMutex_);
    atomsByName_.emplace(name, reply->atom);
    namesByAtom_.emplace(reply->atom, name);
    return reply->atom;
}

std::vector<std::string> X11Connection::atomNames(const std::vector<xcb_atom_t>& atoms)
{
    std::vector<std::string> names(atoms.size());
    std::vector<std::pair<std::size_t, xcb_get_atom_name_cookie_t>> asked;
    {
        std::lock_guard lock(atomsMutex_);
        for (std::size_t index = 0; index < atoms.size(); ++index) {
            if (auto found = namesByAtom_.find(atoms[index]); found != namesByAtom_.end())
                names[index] = found->second;
            else if (atoms[index] != XCB_ATOM_NONE)
                asked.emplace_back(index, xcb_get_atom_name(connection_, atoms[index]));
        }
    }
    for (const auto& [index, cookie] : asked) {
        X11Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(connection_, cookie, nullptr));
        if (!reply)
            continue;
        names[index].assign(xcb_get_atom_name_name(reply.get()), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
        std::lock_guard lock(atomsMutex_);
        namesByAtom_.emplace(atoms[index], names[index]);
        atomsByName_.emplace(names[index], atoms[index]);
    }
    return names;
}

xcb_window_t X11Connection::createWindow(std::uint32_t eventMask)
{
    const xcb_window_t window = xcb_generate_id(connection_);
    const std::uint32_t values[] = {1, eventMask}; // override-redirect, event mask
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen_->root_visual, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    return window;
}

void X11Connection::destroyWindow(xcb_window_t window)
{
    xcb_destroy_window(connection_, window);
}

std::uint8_t X11Connection::watchSelectionOwner(xcb_window_t window, xcb_atom_t selection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_xfixes_id);
    if (extension == nullptr || extension->present == 0)
        throw X11Error("The X server lacks the XFixes extension, which tells when the clipboard changes");
    // XFixes answers nothing until the client has told it which version it speaks.
    X11Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
        connection_, xcb_xfixes_query_version(connection_, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    if (!version)
        throw X11Error("The X server did not answer the XFixes version query");
    xcb_xfixes_select_selection_input(connection_, window, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // A round trip: once it returns, every later ownership change reaches this connection.
    if (!roundTrip())
        throw X11Error("The connection to the X server was lost while watching the clipboard");
    return extension->first_event;
}

bool X11Connection::isSelectionOwnerChange(const xcb_generic_event_t& event, std::uint8_t firstXFixesEvent)
{
    return (event.response_type & 0x7f) == firstXFixesEvent + XCB_XFIXES_SELECTION_NOTIFY;
}

void X11Connection::answerSelectionRequest(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    flush();
}

std::size_t X11Connection::maximumRequestBytes() const
{
    return static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
}

void X11Connection::flush()
{
    if (xcb_flush(connection_) <= 0 || hasFailed())
        throw X11Error("The connection to the X server was lost");
}

bool X11Connection::roundTrip()
{
    X11Reply<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply != nullptr;
}

X11Event X11Connection::nextEvent(X11Deadline deadline, int wakeDescriptor)
{
    for (;;) {
        if (X11Event event{xcb_poll_for_event(connection_)})
            return event;
        if (hasFailed())
            throw X11Error("The connection to the X server was lost");
        pollfd entries[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
        const int timeout = deadline == X11Deadline::max() ? -1 : pollTimeout(deadline);
        const int ready = poll(entries, wakeDescriptor >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return nullptr;
        if (wakeDescriptor >= 0 && (entries[1].revents & POLLIN) != 0)
            return nullptr;
    }
}

X11Event X11Connection::nextEvent(int wakeDescriptor)
{
    return nextEvent(X11Deadline::max(), wakeDescriptor);
}

void X11Connection::requestTimestamp(xcb_window_t window)
{
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window, atom(timestampProperty), XCB_ATOM_INTEGER, 32, 0, nullptr);
    flush();
}

xcb_timestamp_t X11Connection::timestampOf(xcb_window_t window, const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return XCB_CURRENT_TIME;
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (notify.window != window || notify.atom != atom(timestampProperty))
        return XCB_CURRENT_TIME;
    return notify.time;
}

} // namespace tavlo
