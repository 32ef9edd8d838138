#include "Platform/UI/Windows/X11WindowProperties.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tavlo::ui::X11WindowProperties {
namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* raw, const std::string& name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(raw, xcb_intern_atom(raw, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootOf(xcb_connection_t* raw)
{
    return xcb_setup_roots_iterator(xcb_get_setup(raw)).data->root;
}

void replace(QWindow& window, const std::string& property, xcb_atom_t type, std::uint8_t format, std::uint32_t length, const void* data)
{
    xcb_connection_t* raw = connection();
    if (!raw)
        return;
    xcb_change_property(raw, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom(raw, property), type, format, length,
                        data);
    xcb_flush(raw);
}

} // namespace

bool isAvailable()
{
    return connection() != nullptr;
}

void setWindowType(QWindow& window, const std::string& type)
{
    xcb_connection_t* raw = connection();
    if (!raw)
        return;
    const xcb_atom_t value = atom(raw, type);
    replace(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 32, 1, &value);
}

void setStates(QWindow& window, const std::vector<std::string>& states)
{
    xcb_connection_t* raw = connection();
    if (!raw)
        return;
    std::vector<xcb_atom_t> values;
    for (const std::string& state : states)
        values.push_back(atom(raw, state));
    replace(window, "_NET_WM_STATE", XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(values.size()), values.data());
}

void setDesktop(QWindow& window, std::uint32_t desktop)
{
    replace(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, 32, 1, &desktop);
}

void setClass(QWindow& window, const std::string& instance, const std::string& className)
{
    std::string value = instance;
    value.push_back('\0');
    value += className;
    value.push_back('\0');
    replace(window, "WM_CLASS", XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()), value.data());
}

void setRole(QWindow& window, const std::string& role)
{
    replace(window, "WM_WINDOW_ROLE", XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(role.size()), role.data());
}

void setProcessID(QWindow& window, std::uint32_t pid)
{
    replace(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, 1, &pid);
}

void setUserTime(QWindow& window, std::uint32_t serverTime)
{
    if (serverTime == 0)
        return;
    replace(window, "_NET_WM_USER_TIME", XCB_ATOM_CARDINAL, 32, 1, &serverTime);
}

std::uint32_t activeWindow()
{
    xcb_connection_t* raw = connection();
    if (!raw)
        return 0;
    const auto cookie = xcb_get_property(raw, 0, rootOf(raw), atom(raw, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(raw, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

bool holdsInputFocus(const QWindow& window)
{
    xcb_connection_t* raw = connection();
    if (!raw)
        return false;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(raw, xcb_get_input_focus(raw), nullptr), &std::free);
    return reply && reply->focus == static_cast<xcb_window_t>(window.winId());
}

void requestActivation(std::uint32_t window, std::uint32_t serverTime)
{
    xcb_connection_t* raw = connection();
    if (!raw || window == 0)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(raw, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // source indication: a pager, so the request is not refused as stealing
    message.data.data32[1] = serverTime;
    xcb_send_event(raw, 0, rootOf(raw), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(raw);
}

void setInputRegion(QWindow& window, const std::optional<QRect>& region)
{
    xcb_connection_t* raw = connection();
    if (!raw)
        return;
    const auto target = static_cast<xcb_window_t>(window.winId());
    if (!region) {
        xcb_shape_mask(raw, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, target, 0, 0, XCB_NONE);
    } else {
        const xcb_rectangle_t rectangle{static_cast<std::int16_t>(region->x()), static_cast<std::int16_t>(region->y()),
                                        static_cast<std::uint16_t>(std::max(0, region->width())),
                                        static_cast<std::uint16_t>(std::max(0, region->height()))};
        xcb_shape_rectangles(raw, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, target, 0, 0, 1, &rectangle);
    }
    xcb_flush(raw);
}

} // namespace tavlo::ui::X11WindowProperties
