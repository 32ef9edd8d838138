// Image handles read their pixel size from the file header and refuse what is not a PNG or JPEG
// file, or a damaged header, with an error that says so.
#include "Platform/UI/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR")
{
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    bytes.insert(bytes.end(), chunk, chunk + 4);
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return bytes;
}

// SOI, an APP0 segment of 16 bytes, then a baseline frame header.
std::vector<std::uint8_t> jpegHeader(std::uint16_t width, std::uint16_t height, std::uint8_t frameMarker = 0xC0)
{
    std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    bytes.insert(bytes.end(), 14, 0);
    std::vector<std::uint8_t> frame{0xFF, frameMarker, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                                    static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 0x03};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

TEST(ImageHeader, GivesThePixelSizeOfPNGAndJPEGFiles)
{
    Image png = Image::fromEncoded(pngHeader(640, 480));
    EXPECT_EQ(png.format(), Image::Format::png);
    EXPECT_EQ(png.pixelSize(), (Size{640, 480}));
    Image jpeg = Image::fromEncoded(jpegHeader(1024, 768));
    EXPECT_EQ(jpeg.format(), Image::Format::jpeg);
    EXPECT_EQ(jpeg.pixelSize(), (Size{1024, 768}));
    // Progressive frames carry the size the same way.
    EXPECT_EQ(Image::fromEncoded(jpegHeader(32, 16, 0xC2)).pixelSize(), (Size{32, 16}));
    // Copies share their bytes and compare equal; equal bytes read twice are different images.
    Image copy = png;
    EXPECT_EQ(copy, png);
    EXPECT_NE(Image::fromEncoded(pngHeader(640, 480)), png);
}

TEST(ImageHeader, RefusesOtherAndDamagedFilesWithAClearError)
{
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    std::vector<std::uint8_t> truncatedJpeg = jpegHeader(10, 10);
    truncatedJpeg.resize(20);
    std::vector<std::uint8_t> badSegment{0xFF, 0xD8, 0x00, 0x00, 0x00, 0x00};
    for (const Case& test : {Case{"empty", {}, "neither a PNG nor a JPEG"}, Case{"text", {'G', 'I', 'F', '8', '9', 'a'}, "neither a PNG nor a JPEG"},
                             Case{"png without header chunk", pngHeader(1, 1, "IDAT"), "damaged"}, Case{"png of no pixels", pngHeader(0, 10), "no pixels"},
                             Case{"jpeg cut short", truncatedJpeg, "no frame header"}, Case{"jpeg without markers", badSegment, "marker"}}) {
        SCOPED_TRACE(test.name);
        try {
            Image::fromEncoded(test.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const ImageError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace tavlo::ui
