// Image handles read their pixel size from the file header and refuse what is not a PNG or JPEG
// file, or a damaged header, with an error that says so; a bitmap is shared, not copied, and one
// that does not hold the pixels its size promises is refused. Image views size a picture by
// their four sizings.
#include "LayoutTesting.h"

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

// Builds PNG and JPEG headers byte by byte, and bitmaps filled with zeros, then checks what Image
// and ImageView make of them. The two header builders feed Image::fromEncoded, and bitmapOf feeds
// Image::fromBitmap. Neither header is a whole file: the PNG stops after its height and the JPEG
// inside its frame header, so the accepted cases show that no picture data is needed to learn the
// size. The refusal tests alter one property of such input at a time and look for a piece of the
// error's text.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR")
{
    // The last four bytes are the big-endian length of the IHDR data, 13. Of those 13 bytes just
    // the eight for width and height follow, which makes 24 bytes in all.
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    bytes.insert(bytes.end(), chunk, chunk + 4);
    for (std::uint32_t value : {width, height}) {
        // PNG stores its numbers with the high byte first, so 640 is written as 0, 0, 2, 128.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return bytes;
}

// SOI, an APP0 segment of 16 bytes, then a baseline frame header.
std::vector<std::uint8_t> jpegHeader(std::uint16_t width, std::uint16_t height, std::uint8_t frameMarker = 0xC0)
{
    // The segment length 0x0010 counts its own two bytes, so 14 bytes of content must follow for a
    // reader to land on the frame marker at byte 20.
    std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    bytes.insert(bytes.end(), 14, 0);
    // A JPEG frame gives the height before the width, unlike PNG. The length 0x0011 is 8 plus 3
    // for each of the three components, though the component entries themselves are left out.
    std::vector<std::uint8_t> frame{0xFF,
                                    frameMarker,
                                    0x00,
                                    0x11,
                                    0x08,
                                    static_cast<std::uint8_t>(height >> 8),
                                    static_cast<std::uint8_t>(height),
                                    static_cast<std::uint8_t>(width >> 8),
                                    static_cast<std::uint8_t>(width),
                                    0x03};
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
    // Equality goes by where an image came from, not by its content: the copy above is equal, a
    // second read of the same bytes is not.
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
    // Twenty bytes are the start marker and the whole APP0 segment, so the file ends exactly where
    // the frame marker would begin.
    truncatedJpeg.resize(20);
    // After the start marker a segment must open with 0xFF; the zero there is what the "marker"
    // message is about.
    std::vector<std::uint8_t> badSegment{0xFF, 0xD8, 0x00, 0x00, 0x00, 0x00};
    for (const Case& test :
         {Case{"empty", {}, "neither a PNG nor a JPEG"}, Case{"text", {'G', 'I', 'F', '8', '9', 'a'}, "neither a PNG nor a JPEG"},
          Case{"png without header chunk", pngHeader(1, 1, "IDAT"), "damaged"}, Case{"png of no pixels", pngHeader(0, 10), "no pixels"},
          Case{"jpeg cut short", truncatedJpeg, "no frame header"}, Case{"jpeg without markers", badSegment, "marker"}}) {
        SCOPED_TRACE(test.name);
        try {
            Image::fromEncoded(test.bytes);
            // Reached when nothing was thrown. Without it, an input that is wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ImageError& error) {
            // Looks for a fragment, so the rest of the wording may change without breaking the
            // test.
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

std::shared_ptr<RGBABitmap> bitmapOf(std::int32_t width, std::int32_t height)
{
    // A negative size is clamped before the cast, since -1 as a size_t would ask for an enormous
    // buffer. The bitmap still keeps the negative value in its own field, which is what the
    // refusal test needs.
    const std::size_t bytesPerRow = static_cast<std::size_t>(std::max(width, 0)) * 4;
    const std::size_t rows = static_cast<std::size_t>(std::max(height, 0));
    return std::make_shared<RGBABitmap>(RGBABitmap{width, height, bytesPerRow, std::vector<std::uint8_t>(bytesPerRow * rows)});
}

TEST(BitmapImage, SharesTheBitmapItWasMadeFrom)
{
    std::shared_ptr<RGBABitmap> bitmap = bitmapOf(64, 48);
    bitmap->bytesPerRow = 64 * 4 + 16; // rows may be padded
    // The buffer has to grow with the padding: 272 bytes a row times 48 rows is 13056, where
    // bitmapOf made 12288.
    bitmap->pixels.resize(bitmap->bytesPerRow * 48);
    Image image = Image::fromBitmap(bitmap);
    EXPECT_EQ(image.format(), Image::Format::bitmap);
    EXPECT_EQ(image.pixelSize(), (Size{64, 48}));
    // The same address proves that the pixels were not copied.
    EXPECT_EQ(image.bitmap(), bitmap.get());
    EXPECT_TRUE(image.bytes().empty());
    EXPECT_EQ(Image::fromEncoded(pngHeader(1, 1)).bitmap(), nullptr);
}

TEST(BitmapImage, IsTheSameImageAsEveryOtherMadeFromItsBitmap)
{
    // Views wrap a cached thumbnail anew at every evaluation; what was drawn from it is kept by it.
    const std::shared_ptr<RGBABitmap> bitmap = bitmapOf(8, 8);
    const Image first = Image::fromBitmap(bitmap);
    const Image again = Image::fromBitmap(bitmap);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.identity(), again.identity());
    EXPECT_NE(first, Image::fromBitmap(bitmapOf(8, 8))) << "equal pixels in another bitmap";
    EXPECT_NE(Image::fromEncoded(pngHeader(1, 1)), Image::fromEncoded(pngHeader(1, 1))) << "encoded images are the same only as copies";
}

TEST(BitmapImage, RefusesABitmapWithoutThePixelsItsSizePromises)
{
    std::shared_ptr<RGBABitmap> shortRows = bitmapOf(10, 10);
    // Ten pixels need 40 bytes. The buffer still holds 400, more than 39 × 10, so the row length
    // alone is at fault.
    shortRows->bytesPerRow = 39;
    std::shared_ptr<RGBABitmap> shortPixels = bitmapOf(10, 10);
    // One byte short of 40 × 10, with the row length left correct.
    shortPixels->pixels.resize(399);
    const struct {
        std::string name;
        std::shared_ptr<RGBABitmap> bitmap;
        std::string message;
    } cases[] = {
        {"none", nullptr, "no bitmap"},
        {"no width", bitmapOf(0, 10), "no pixels"},
        {"negative height", bitmapOf(10, -1), "no pixels"},
        {"rows shorter than four bytes a pixel", shortRows, "damaged"},
        {"fewer bytes than rows", shortPixels, "damaged"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            Image::fromBitmap(test.bitmap);
            ADD_FAILURE() << "accepted";
        } catch (const ImageError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

TEST(ImageView, SizesABitmapByItsFourSizings)
{
    const Image image = Image::fromBitmap(bitmapOf(40, 20));
    // For the 40 by 20 picture, fit takes the smaller scale, min(100/40, 100/20) = 2.5, giving 100
    // by 50; fill takes the larger, 5, giving 200 by 100, wider than the proposal. With just a
    // height of 10 proposed, the scale is 0.5 and the width follows as 20.
    const struct {
        ImageSizing sizing;
        Proposal proposal;
        Size size;
    } cases[] = {
        {ImageSizing::natural, {100, 100}, {40, 20}},
        {ImageSizing::fit, {100, 100}, {100, 50}},
        {ImageSizing::fit, {std::nullopt, 10}, {20, 10}},
        {ImageSizing::fill, {100, 100}, {200, 100}},
        {ImageSizing::stretch, {100, 30}, {100, 30}},
        {ImageSizing::stretch, {}, {40, 20}}, // asked for its ideal, any sizing takes the pixel size
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.sizing));
        LayoutDump dump = layOut(ImageView(image, test.sizing).testTag("image"), test.proposal);
        EXPECT_EQ(dump.find("image").kind, "Image");
        EXPECT_EQ(dump.find("image").frame.size, test.size);
    }
}

} // namespace
} // namespace tavlo::ui
