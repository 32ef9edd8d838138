// The dump's header is 25 big-endian 32-bit fields, then the window's name up to the header size,
// then one 12-byte entry per colour, then the rows, each `bytes_per_line` long, whose pixels are in
// the byte order the header names and whose channels the three masks pick out.
#include "TestSupport/WindowGrab.h"

#include "TestSupport/XvfbServer.h"

#include <bit>
#include <stdexcept>

namespace tavlo::testing {

namespace {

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

constexpr std::size_t colourEntrySize = 12;

std::uint32_t bigEndianWord(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + index]);
    return value;
}

std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        throw std::runtime_error("the window dump has an empty colour mask");
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t maximum = mask >> std::countr_zero(mask);
    return static_cast<std::uint8_t>(value * 255 / maximum);
}

} // namespace

WindowGrab WindowGrab::fromDump(std::string_view dump)
{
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
    const std::size_t start = field(headerSize) + field(colourCount) * colourEntrySize;
    if (dump.size() < start + rowBytes * static_cast<std::size_t>(grab.height) || rowBytes < static_cast<std::size_t>(grab.width) * bits / 8)
        throw std::runtime_error("the window dump is shorter than its rows");
    const bool mostSignificantFirst = field(byteOrder) == 1;
    grab.pixels.reserve(static_cast<std::size_t>(grab.width) * static_cast<std::size_t>(grab.height));
    for (int y = 0; y < grab.height; ++y) {
        for (int x = 0; x < grab.width; ++x) {
            const std::size_t offset = start + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * bits / 8;
            std::uint32_t pixel = 0;
            for (std::size_t index = 0; index < bits / 8; ++index) {
                const std::uint32_t byte = static_cast<std::uint8_t>(dump[offset + index]);
                pixel = mostSignificantFirst ? pixel << 8 | byte : pixel | byte << (8 * index);
            }
            grab.pixels.push_back({channel(pixel, field(redMask)), channel(pixel, field(greenMask)), channel(pixel, field(blueMask))});
        }
    }
    return grab;
}

WindowGrab WindowGrab::ofWindow(const XvfbServer& server, const std::string& windowID)
{
    const XvfbServer::ClientResult result = server.runClient({"xwd", "-silent", "-id", windowID});
    if (result.exitCode != 0)
        throw std::runtime_error("xwd could not grab window " + windowID + ": " + result.errorOutput);
    return fromDump(result.output);
}

} // namespace tavlo::testing
