#include "Platform/UI/Input/GlobalPointer.h"

#include "Platform/UI/Layout/ScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tavlo::ui {

std::optional<GlobalPointer> queryGlobalPointer()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* raw = x11 ? x11->connection() : nullptr;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (raw == nullptr || primary == nullptr)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(raw)).data->root;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(raw, xcb_query_pointer(raw, root), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    // The server answers in device pixels; the placement counts points.
    const double ratio = primary->devicePixelRatio();
    const QRect bounds = primary->geometry();
    const ScreenCoordinates coordinates{static_cast<double>(bounds.x()), static_cast<double>(bounds.y() + bounds.height())};
    return GlobalPointer{.location = coordinates.toGlobal(Point{reply->root_x / ratio, reply->root_y / ratio}),
                         .primaryButtonDown = (reply->mask & XCB_BUTTON_MASK_1) != 0};
}

} // namespace tavlo::ui
