#include "Platform/Desktop/X11Desktop.h"

#include <xcb/randr.h>
#include <xcb/res.h>
#include <xcb/screensaver.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace tavlo {
namespace {

// Property values beyond this many 32-bit units are not read; titles and lists stay far below.
constexpr std::uint32_t maximumPropertyUnits = 64 * 1024;

std::optional<std::uint32_t> firstCardinal(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    if (!bytes || bytes->size() < 4)
        return std::nullopt;
    std::uint32_t value = 0;
    std::memcpy(&value, bytes->data(), 4);
    return value;
}

bool isPlainText(const std::vector<std::uint8_t>& bytes)
{
    for (const std::uint8_t byte : bytes)
        if (byte >= 0x80 || byte == 0)
            return false;
    return true;
}

// A property's bytes; none when the window has no such property or is gone.
std::optional<std::vector<std::uint8_t>> propertyValue(xcb_connection_t* raw, xcb_get_property_cookie_t cookie)
{
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(raw, cookie, nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return std::vector<std::uint8_t>(data, data + length);
}

std::optional<X11Window> windowValue(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    const std::optional<std::uint32_t> window = firstCardinal(bytes);
    if (!window || *window == XCB_WINDOW_NONE)
        return std::nullopt;
    return *window;
}

std::optional<std::vector<X11Window>> windowList(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    if (!bytes)
        return std::nullopt;
    std::vector<X11Window> windows(bytes->size() / 4);
    // An empty list has no storage to copy into (memcpy must not see null).
    if (!windows.empty())
        std::memcpy(windows.data(), bytes->data(), windows.size() * 4);
    return windows;
}

std::optional<WindowClass> windowClassOf(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    if (!bytes || bytes->empty())
        return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    const std::size_t separator = text.find('\0');
    WindowClass result;
    result.instance = text.substr(0, separator);
    if (separator != std::string::npos) {
        const std::string rest = text.substr(separator + 1);
        result.className = rest.substr(0, rest.find('\0'));
    }
    return result;
}

// The process the server knows made a window, from its X-Resource answer.
std::optional<std::uint32_t> clientProcess(xcb_connection_t* raw, xcb_res_query_client_ids_cookie_t cookie)
{
    X11Reply<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(raw, cookie, nullptr));
    if (!reply)
        return std::nullopt;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem > 0; xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) == 0 || xcb_res_client_id_value_value_length(ids.data) < 1)
            continue;
        return *xcb_res_client_id_value_value(ids.data);
    }
    return std::nullopt;
}

} // namespace

X11Desktop::X11Desktop(const std::string& displayName) : connection_(displayName)
{
}

std::optional<std::vector<std::uint8_t>> X11Desktop::property(X11Window window, xcb_atom_t name, xcb_atom_t type)
{
    xcb_connection_t* raw = connection_.raw();
    return propertyValue(raw, xcb_get_property(raw, 0, window, name, type, 0, maximumPropertyUnits));
}

std::optional<X11Window> X11Desktop::activeWindow()
{
    std::lock_guard lock(mutex_);
    return windowValue(property(connection_.root(), connection_.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW));
}

std::vector<X11Window> X11Desktop::clientWindows()
{
    return managedWindows().clients;
}

ManagedWindows X11Desktop::managedWindows()
{
    ManagedWindows managed;
    facts({}, &managed);
    return managed;
}

std::vector<X11Window> X11Desktop::mappedTopLevelWindows()
{
    std::vector<X11Window> windows;
    xcb_connection_t* raw = connection_.raw();
    X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(raw, xcb_query_tree(raw, connection_.root()), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int index = 0; index < count; ++index) {
        X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(raw, xcb_get_window_attributes(raw, children[index]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
            windows.push_back(children[index]);
    }
    return windows;
}

std::vector<X11Window> X11Desktop::stackingClientWindows()
{
    std::lock_guard lock(mutex_);
    return windowList(property(connection_.root(), connection_.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW))
        .value_or(std::vector<X11Window>{});
}

// Toolkits such as Tk and plain Xlib programs never set _NET_WM_PID; the server itself knows the
// process of a local client that made the window (X-Resource 1.2).
std::optional<std::int32_t> X11Desktop::processID(X11Window window)
{
    return facts({window}).front().processID;
}

std::vector<std::optional<std::int32_t>> X11Desktop::processIDs(const std::vector<X11Window>& windows)
{
    std::vector<std::optional<std::int32_t>> processes;
    for (const WindowFacts& window : facts(windows))
        processes.push_back(window.processID);
    return processes;
}

std::vector<WindowFacts> X11Desktop::facts(const std::vector<X11Window>& windows, ManagedWindows* managed)
{
    std::lock_guard lock(mutex_);
    xcb_connection_t* raw = connection_.raw();
    const xcb_atom_t declaredPID = connection_.atom("_NET_WM_PID");
    const xcb_atom_t leader = connection_.atom("WM_CLIENT_LEADER");
    const xcb_atom_t text = connection_.atom("UTF8_STRING");
    const std::array<xcb_atom_t, 2> applicationIDs{connection_.atom("_GTK_APPLICATION_ID"), connection_.atom("_KDE_NET_WM_DESKTOP_FILE")};
    const auto ask = [&](X11Window window, xcb_atom_t name, xcb_atom_t type, std::uint32_t units = maximumPropertyUnits) {
        return xcb_get_property(raw, 0, window, name, type, 0, units);
    };
    struct Asked {
        xcb_get_property_cookie_t declaredPID;
        xcb_res_query_client_ids_cookie_t knownPID;
        xcb_get_property_cookie_t windowClass;
        xcb_get_property_cookie_t leader;
        std::array<xcb_get_property_cookie_t, 2> applicationIDs;
    };
    std::optional<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> root;
    if (managed)
        root.emplace(ask(connection_.root(), connection_.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1),
                     ask(connection_.root(), connection_.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW));
    std::vector<Asked> asked;
    for (const X11Window window : windows) {
        const xcb_res_client_id_spec_t client{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        asked.push_back({ask(window, declaredPID, XCB_ATOM_CARDINAL, 1),
                         xcb_res_query_client_ids(raw, 1, &client),
                         ask(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING),
                         ask(window, leader, XCB_ATOM_WINDOW, 1),
                         {ask(window, applicationIDs[0], text), ask(window, applicationIDs[1], text)}});
    }

    if (root) {
        managed->active = windowValue(propertyValue(raw, root->first));
        std::optional<std::vector<X11Window>> clients = windowList(propertyValue(raw, root->second));
        managed->clients = clients ? std::move(*clients) : mappedTopLevelWindows();
    }
    std::vector<WindowFacts> result;
    for (const Asked& window : asked) {
        WindowFacts& facts = result.emplace_back();
        std::optional<std::uint32_t> process = firstCardinal(propertyValue(raw, window.declaredPID));
        const std::optional<std::uint32_t> known = clientProcess(raw, window.knownPID);
        if (!process || *process == 0)
            process = known;
        if (process && *process != 0 && *process <= 0x7fffffff)
            facts.processID = static_cast<std::int32_t>(*process);
        facts.windowClass = windowClassOf(propertyValue(raw, window.windowClass));
        facts.clientLeader = windowValue(propertyValue(raw, window.leader));
        for (const xcb_get_property_cookie_t cookie : window.applicationIDs) {
            const std::optional<std::vector<std::uint8_t>> bytes = propertyValue(raw, cookie);
            if (!facts.applicationID && bytes && !bytes->empty() && isPlainText(*bytes))
                facts.applicationID = std::string(bytes->begin(), bytes->end());
        }
    }
    return result;
}

std::optional<std::string> X11Desktop::title(X11Window window)
{
    std::lock_guard lock(mutex_);
    if (auto name = property(window, connection_.atom("_NET_WM_NAME"), connection_.atom("UTF8_STRING")); name && !name->empty())
        return std::string(name->begin(), name->end());
    // WM_NAME may be Latin-1 or compound text; only plain ASCII reads the same in UTF-8.
    auto legacy = property(window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
    if (!legacy || legacy->empty() || !isPlainText(*legacy))
        return std::nullopt;
    return std::string(legacy->begin(), legacy->end());
}

std::optional<WindowClass> X11Desktop::windowClass(X11Window window)
{
    std::lock_guard lock(mutex_);
    return windowClassOf(property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
}

std::optional<std::string> X11Desktop::applicationID(X11Window window)
{
    return facts({window}).front().applicationID;
}

std::optional<X11Window> X11Desktop::clientLeader(X11Window window)
{
    return facts({window}).front().clientLeader;
}

bool X11Desktop::isViewable(X11Window window)
{
    std::lock_guard lock(mutex_);
    xcb_connection_t* raw = connection_.raw();
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(raw, xcb_get_window_attributes(raw, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<DesktopRect> X11Desktop::frame(X11Window window)
{
    std::lock_guard lock(mutex_);
    xcb_connection_t* raw = connection_.raw();
    const auto geometryCookie = xcb_get_geometry(raw, window);
    const auto translateCookie = xcb_translate_coordinates(raw, window, connection_.root(), 0, 0);
    X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(raw, geometryCookie, nullptr));
    X11Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(raw, translateCookie, nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return DesktopRect{static_cast<double>(origin->dst_x), static_cast<double>(origin->dst_y), static_cast<double>(geometry->width),
                       static_cast<double>(geometry->height)};
}

bool X11Desktop::requestActivation(X11Window window)
{
    std::lock_guard lock(mutex_);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = connection_.atom("_NET_ACTIVE_WINDOW");
    // Source indication 2, the user's own action: a window is activated only to return the user to
    // the window they pasted into, at their key press. As an application's request (1) it met the
    // window manager's focus-stealing prevention, which Openbox now and then applied once the panel
    // had hidden, and the paste keystroke then reached no window.
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = XCB_WINDOW_NONE;
    xcb_send_event(connection_.raw(), 0, connection_.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    return xcb_flush(connection_.raw()) > 0 && !connection_.hasFailed();
}

std::vector<DesktopMonitor> X11Desktop::monitors()
{
    std::lock_guard lock(mutex_);
    xcb_connection_t* raw = connection_.raw();
    std::vector<DesktopMonitor> result;
    X11Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(raw, xcb_randr_get_monitors(raw, connection_.root(), 1), nullptr));
    if (!reply)
        return result;
    std::vector<xcb_atom_t> names;
    for (auto monitor = xcb_randr_get_monitors_monitors_iterator(reply.get()); monitor.rem > 0; xcb_randr_monitor_info_next(&monitor)) {
        result.push_back({monitor.data->name,
                          {},
                          {static_cast<double>(monitor.data->x), static_cast<double>(monitor.data->y),
                           static_cast<double>(monitor.data->width), static_cast<double>(monitor.data->height)},
                          monitor.data->primary != 0});
        names.push_back(monitor.data->name);
    }
    const std::vector<std::string> texts = connection_.atomNames(names);
    for (std::size_t index = 0; index < result.size(); ++index)
        result[index].name = texts[index];
    std::stable_partition(result.begin(), result.end(), [](const DesktopMonitor& monitor) { return monitor.primary; });
    return result;
}

std::optional<std::uint32_t> X11Desktop::currentDesktop()
{
    std::lock_guard lock(mutex_);
    return firstCardinal(property(connection_.root(), connection_.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL));
}

std::optional<DesktopRect> X11Desktop::workArea()
{
    const std::uint32_t desktop = currentDesktop().value_or(0);
    std::lock_guard lock(mutex_);
    const auto bytes = property(connection_.root(), connection_.atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    const std::size_t offset = static_cast<std::size_t>(desktop) * 16;
    if (!bytes || bytes->size() < offset + 16)
        return std::nullopt;
    std::uint32_t values[4];
    std::memcpy(values, bytes->data() + offset, sizeof values);
    return DesktopRect{static_cast<double>(values[0]), static_cast<double>(values[1]), static_cast<double>(values[2]),
                       static_cast<double>(values[3])};
}

std::optional<std::uint32_t> X11Desktop::idleMilliseconds()
{
    std::lock_guard lock(mutex_);
    xcb_connection_t* raw = connection_.raw();
    X11Reply<xcb_screensaver_query_info_reply_t> info(
        xcb_screensaver_query_info_reply(raw, xcb_screensaver_query_info(raw, connection_.root()), nullptr));
    if (!info)
        return std::nullopt;
    return info->ms_since_user_input;
}

bool X11Desktop::hasInputSynthesis()
{
    std::lock_guard lock(mutex_);
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_.raw(), &xcb_test_id);
    return extension && extension->present;
}

} // namespace tavlo
