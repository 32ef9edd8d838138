// Another client of an X server, as another application or the desktop would be: it tells whether
// some client holds the whole keyboard, and takes a key combination of its own.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace tavlo::testing {

class OtherXClient {
public:
    explicit OtherXClient(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~OtherXClient() { xcb_disconnect(connection_); }
    OtherXClient(const OtherXClient&) = delete;
    OtherXClient& operator=(const OtherXClient&) = delete;

    // Whether this client could take the whole keyboard now; it lets it go at once.
    bool canGrabKeyboard()
    {
        auto cookie = xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&free)> reply(xcb_grab_keyboard_reply(connection_, cookie, nullptr), &free);
        const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        if (granted)
            xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        return granted;
    }
    void grabKey(xcb_keycode_t key, std::uint16_t modifiers)
    {
        xcb_grab_key(connection_, 1, root_, modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_flush(connection_);
    }
    // Whether a key press has reached this client.
    bool sawKeyPress()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            sawKeyPress_ = sawKeyPress_ || (event->response_type & 0x7f) == XCB_KEY_PRESS;
            free(event);
        }
        return sawKeyPress_;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    bool sawKeyPress_ = false;
};

} // namespace tavlo::testing
