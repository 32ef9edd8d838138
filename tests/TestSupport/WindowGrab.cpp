// The dump's header is 25 big-endian 32-bit fields, then the window's name up to the header size,
// then one 12-byte entry per colour, then the rows, each `bytes_per_line` long, whose pixels are in
// the byte order the header names and whose channels the three masks pick out.
#include "TestSupport/WindowGrab.h"

#include "TestSupport/XvfbServer.h"

#include <xcb/xcb.h>

#include <bit>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tavlo::testing {

namespace {

// Turns X server images into rows of 8-bit RGB triples, from two sources. For one window, ofWindow
// has the server's runClient run xwd and hands the dump to fromDump, which finds sizes, byte order
// and colour masks in the dump's own header. For the whole screen, ofScreen opens its own xcb
// connection and takes the same facts from the connection setup and the root visual. Both paths
// first assemble a pixel into one integer by the image's byte order, then let channel cut out red,
// green and blue. Problems they detect are thrown as std::runtime_error.
enum HeaderField {
    headerSize = 0,
    pixmapWidth = 4,
    pixmapHeight = 5,
    byteOrder = 7,
    bitsPerPixel = 11,
    bytesPerLine = 12,
    redMask = 14,
    greenMask = 15,
    blueMask = 16,
    colourCount = 19,
    fieldCount = 25,
};

// Colour entries are skipped, never read: their size only serves to find where the rows begin.
constexpr std::size_t colourEntrySize = 12;

// The caller must have checked that four bytes exist at the offset. The cast to an unsigned byte
// matters where char is signed: a byte of 0x80 or more would otherwise set all the higher bits.
// Bytes 00 00 01 02 give 258.
std::uint32_t bigEndianWord(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + index]);
    return value;
}

// Shifts the masked bits down to zero and scales them to 0..255, so masks narrower than eight bits
// work too. Mask 0xff00 on pixel 0x336699 gives 0x66; a five-bit mask 0xf800 holding 16 gives 16 *
// 255 / 31 = 131.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // An empty mask would make the shift 32 bits wide, which is undefined, and the maximum a zero
    // divisor.
    if (mask == 0)
        throw std::runtime_error("the window dump has an empty colour mask");
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t maximum = mask >> std::countr_zero(mask);
    return static_cast<std::uint8_t>(value * 255 / maximum);
}

WindowGrab::RGB pixelOf(std::uint32_t pixel, const xcb_visualtype_t& visual)
{
    return {channel(pixel, visual.red_mask), channel(pixel, visual.green_mask), channel(pixel, visual.blue_mask)};
}

// The screen names its root visual only by id, so the masks have to be searched for among the
// visuals of each depth. The result points into the connection's setup data and must not outlive
// the connection; it is null when no visual has the id.
const xcb_visualtype_t* visualOf(const xcb_screen_t& screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual)
                return visuals.data;
        }
    }
    return nullptr;
}

// Depth and storage size differ: pixels of depth 24 are commonly stored in 32 bits. Returns 0 for
// a depth the server lists no format for, which ofScreen then rejects.
int bitsPerPixelOf(const xcb_setup_t& setup, std::uint8_t depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem > 0; xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    }
    return 0;
}

} // namespace

WindowGrab WindowGrab::ofScreen(const XvfbServer& server)
{
    // xcb_connect returns an object even on failure, and that one must be disconnected as well, so
    // it is owned before the error check.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(server.displayName().c_str(), nullptr),
                                                                                  &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        throw std::runtime_error("cannot connect to the X server " + server.displayName() + " to grab the screen");
    const xcb_setup_t& setup = *xcb_get_setup(connection.get());
    // This is the first screen of the server. The setup, the screen and the visual all live inside
    // the connection, which stays open until the function returns.
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(&setup).data;
    const xcb_visualtype_t* visual = visualOf(screen);
    const int bits = bitsPerPixelOf(setup, screen.root_depth);
    if (visual == nullptr || bits != 32)
        throw std::runtime_error("the screen is not a true-colour screen of 32 bits per pixel");
    // The Z format delivers whole pixels one after another, and the mask of all ones asks for
    // every plane.
    const auto cookie =
        xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, 0, 0, screen.width_in_pixels, screen.height_in_pixels, ~0U);
    // The reply is allocated by xcb and released with free. An error from the server shows here as
    // a null reply.
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> reply(xcb_get_image_reply(connection.get(), cookie, nullptr), &free);
    if (!reply)
        throw std::runtime_error("the X server refused to read the screen");
    WindowGrab grab;
    grab.width = screen.width_in_pixels;
    grab.height = screen.height_in_pixels;
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    const std::size_t count = static_cast<std::size_t>(grab.width) * static_cast<std::size_t>(grab.height);
    // At 32 bits per pixel the rows need no padding, so pixel n starts at byte 4 * n and one
    // length check covers the loop.
    if (static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < count * 4)
        throw std::runtime_error("the screen's image is shorter than the screen");
    const bool mostSignificantFirst = setup.image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    grab.pixels.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint8_t* bytes = data + index * 4;
        // Built byte by byte from the server's order, so the result does not depend on the byte
        // order of the machine running the test.
        const std::uint32_t pixel = mostSignificantFirst
            ? std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3]
            : std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[0];
        grab.pixels.push_back(pixelOf(pixel, *visual));
    }
    return grab;
}

WindowGrab WindowGrab::fromDump(std::string_view dump)
{
    // The fields take 25 * 4 = 100 bytes; field may only be called once these are known to exist.
    if (dump.size() < fieldCount * 4)
        throw std::runtime_error("the window dump is shorter than its header");
    auto field = [&](HeaderField which) { return bigEndianWord(dump, static_cast<std::size_t>(which) * 4); };
    const std::uint32_t bits = field(bitsPerPixel);
    if (bits != 24 && bits != 32)
        throw std::runtime_error("the window dump has " + std::to_string(bits) + " bits per pixel, not 24 or 32");
    WindowGrab grab;
    grab.width = static_cast<int>(field(pixmapWidth));
    grab.height = static_cast<int>(field(pixmapHeight));
    const std::size_t rowBytes = field(bytesPerLine);
    // The header size already counts the window's name, so the start of the rows varies. A header
    // of 107 bytes with 256 colours puts the first row at 107 + 256 * 12 = 3179.
    const std::size_t start = field(headerSize) + field(colourCount) * colourEntrySize;
    // The first condition keeps the rows inside the dump, the second keeps each row's pixels
    // inside the row. The unchecked indexing in the loops relies on both.
    if (dump.size() < start + rowBytes * static_cast<std::size_t>(grab.height)
        || rowBytes < static_cast<std::size_t>(grab.width) * bits / 8)
        throw std::runtime_error("the window dump is shorter than its rows");
    const bool mostSignificantFirst = field(byteOrder) == 1;
    grab.pixels.reserve(static_cast<std::size_t>(grab.width) * static_cast<std::size_t>(grab.height));
    for (int y = 0; y < grab.height; ++y) {
        for (int x = 0; x < grab.width; ++x) {
            // Rows may be padded, so y steps by the row's stated length and not by the width.
            // Three pixels of 24 bits in rows of 12 bytes put pixel (2, 1) at start + 12 + 6.
            const std::size_t offset = start + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * bits / 8;
            std::uint32_t pixel = 0;
            for (std::size_t index = 0; index < bits / 8; ++index) {
                const std::uint32_t byte = static_cast<std::uint8_t>(dump[offset + index]);
                // Bytes 11 22 33 become 0x112233 with the most significant byte first and 0x332211
                // otherwise.
                pixel = mostSignificantFirst ? pixel << 8 | byte : pixel | byte << (8 * index);
            }
            grab.pixels.push_back({channel(pixel, field(redMask)), channel(pixel, field(greenMask)), channel(pixel, field(blueMask))});
        }
    }
    return grab;
}

WindowGrab WindowGrab::ofWindow(const XvfbServer& server, const std::string& windowID)
{
    // Without an output file xwd writes the dump to standard output, which is where result.output
    // comes from; -silent keeps it from ringing the bell.
    const XvfbServer::ClientResult result = server.runClient({"xwd", "-silent", "-id", windowID});
    if (result.exitCode != 0)
        throw std::runtime_error("xwd could not grab window " + windowID + ": " + result.errorOutput);
    return fromDump(result.output);
}

} // namespace tavlo::testing
