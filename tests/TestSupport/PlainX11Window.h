// A plain mapped window of another X client, standing for another application's window: made on
// its own connection to a private server and gone with the object.
//
// Header-only, so that only the suites that use it depend on xcb.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

namespace tavlo::testing {

class PlainX11Window {
public:
    PlainX11Window(const std::string& display, std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height)
        : connection_(xcb_connect(display.c_str(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, x, y, width, height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~PlainX11Window() { xcb_disconnect(connection_); }
    PlainX11Window(const PlainX11Window&) = delete;
    PlainX11Window& operator=(const PlainX11Window&) = delete;

    xcb_window_t id() const { return window_; }
    std::string idText() const { return std::to_string(window_); }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

} // namespace tavlo::testing
