// The pixels of a window on a private X server, grabbed with xwd as a user would take a screenshot,
// or of the whole screen as it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::testing {

class XvfbServer;

struct WindowGrab {
    using RGB = std::array<std::uint8_t, 3>;

    int width = 0;
    int height = 0;
    std::vector<RGB> pixels; // rows from the top

    const RGB& pixel(int x, int y) const
    {
        return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    }

    // The window with that id (decimal, as xdotool prints it). Throws with xwd's error output when
    // the grab fails, and when the dump is not a true-colour image of 24 or 32 bits per pixel.
    static WindowGrab ofWindow(const XvfbServer& server, const std::string& windowID);
    // What the screen shows, read from the root window in one request. Not `xwd -root`: over
    // windows of another depth than the root's (every translucent one), it pieces the screen
    // together window by window, squeezes those windows to three quarters of their width and
    // leaves some out, so a shown popover seems to be missing.
    static WindowGrab ofScreen(const XvfbServer& server);
    // The image of an X window dump, as xwd writes it.
    static WindowGrab fromDump(std::string_view dump);
};

} // namespace tavlo::testing
