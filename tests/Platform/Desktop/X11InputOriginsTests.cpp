// The sources of presses, on a server whose input comes both through XTEST (xdotool on it, as
// another program posts keys and clicks) and through devices of its own (Xephyr's keyboard and
// mouse, moved by xdotool on the server Xephyr shows in, standing in for the user's hands).
#include "Platform/Desktop/X11InputOrigins.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>

namespace tavlo {
namespace {

using testing::XvfbServer;

// The time and detail of a press are what the origins are later asked about. The detail is the
// keycode for a key and the button number for a click.
struct CorePress {
    X11InputOrigins::Press kind;
    std::uint32_t time = 0;
    std::uint32_t detail = 0;
};

// A window that takes the focus and covers the corner of the screen, and the next press it gets.
class PressedWindow {
public:
    explicit PressedWindow(const std::string& display) : connection_(display)
    {
        window_ = connection_.createWindow(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS);
        // The area has to contain every point the test clicks at, from 100,100 to 130,110.
        const std::uint32_t place[] = {0, 0, 400, 300};
        xcb_configure_window(connection_.raw(), window_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, place);
        xcb_map_window(connection_.raw(), window_);
        connection_.roundTrip();
        // X refuses the focus to a window that is not viewable, so the window is mapped first. The
        // round trip after it makes sure the server has handled the request before another client
        // posts a key.
        xcb_set_input_focus(connection_.raw(), XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        connection_.roundTrip();
    }

    // Other events are dropped on the way, and each press is handed out once. After ten seconds
    // without one the answer is empty, so a lost press fails the test instead of hanging it.
    std::optional<CorePress> nextPress()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            // Events already read into xcb's own queue no longer make the socket readable, so the
            // queue is emptied before waiting on the socket.
            while (X11Event event{xcb_poll_for_event(connection_.raw())}) {
                // The top bit only marks events sent by a client with SendEvent; the type is in
                // the other seven.
                const std::uint8_t type = event->response_type & 0x7f;
                if (type == XCB_KEY_PRESS || type == XCB_BUTTON_PRESS) {
                    // Key and button presses have the same layout in the core protocol, so one
                    // cast serves both.
                    const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(*event);
                    return CorePress{type == XCB_KEY_PRESS ? X11InputOrigins::Press::key : X11InputOrigins::Press::button, press.time,
                                     press.detail};
                }
            }
            // The wait ends after 100 milliseconds at the latest, so that the deadline is looked
            // at again.
            pollfd socket{xcb_get_file_descriptor(connection_.raw()), POLLIN, 0};
            ::poll(&socket, 1, 100);
        }
        return std::nullopt;
    }

private:
    X11Connection connection_;
    xcb_window_t window_ = 0;
};

TEST(X11InputOrigins, KeysAndClicksPostedThroughXTestAreToldFromTheDevicesOwn)
{
    const XvfbServer server(XvfbServer::Input::withHands);
    PressedWindow window(server.displayName());
    X11InputOrigins origins(server.displayName());
    // Clicks go to the window under the pointer, so it is brought over the test window first, and
    // --sync waits until it has moved. Keys follow the focus instead.
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--sync", "100", "100"}).exitCode, 0);

    struct Case {
        const char* name;
        std::function<bool()> press;
        X11InputOrigins::Press kind;
        bool posted;
    };
    const Case cases[] = {
        {"posted key",
         [&] {
             return server.runClient({"xdotool", "key", "a"}).exitCode == 0;
         },
         X11InputOrigins::Press::key, true},
        {"posted click",
         [&] {
             return server.runClient({"xdotool", "click", "1"}).exitCode == 0;
         },
         X11InputOrigins::Press::button, true},
        {"typed key", [&] { return server.handKeys({"b"}); }, X11InputOrigins::Press::key, false},
        {"clicked button", [&] { return server.handClick(120, 110); }, X11InputOrigins::Press::button, false},
        {"right button clicked", [&] { return server.handClick(130, 110, "3"); }, X11InputOrigins::Press::button, false},
    };
    // Heard only while listening.
    ASSERT_TRUE(cases[0].press());
    // Taking this press out of the queue also keeps the loop below from mistaking it for the press
    // of its first case.
    std::optional<CorePress> unheard = window.nextPress();
    ASSERT_TRUE(unheard);
    origins.listen(true);
    // The press came before listening began, so its source is unknown. That is an empty answer,
    // different from false, which would mean a device of the server.
    EXPECT_EQ(origins.isPostedByProgram(unheard->kind, unheard->time, unheard->detail), std::nullopt);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ASSERT_TRUE(testCase.press());
        const std::optional<CorePress> press = window.nextPress();
        ASSERT_TRUE(press);
        ASSERT_EQ(press->kind, testCase.kind);
        // An empty optional does not equal false, so the typed key and the clicks by hand pass
        // only when the source was really found, not when it is unknown.
        EXPECT_EQ(origins.isPostedByProgram(press->kind, press->time, press->detail), testCase.posted);
    }
    origins.listen(false);
    // After listening stops, the answer is empty again.
    EXPECT_EQ(origins.isPostedByProgram(X11InputOrigins::Press::key, 1, 38), std::nullopt);
}

} // namespace
} // namespace tavlo
