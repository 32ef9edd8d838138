// Full-size decoding: the pictures held in memory that are decoded without the image library give
// exactly the pixels the library gives for the same file (a file source always takes the
// library's path), whatever row filters, channels and alpha they use; rotated and damaged ones
// keep the library's answer.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Imaging/ImageSource.h"
#include "Platform/Imaging/JPEGDecoding.h"
#include "Platform/Imaging/PNGDecoding.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tavlo {
namespace {

using namespace testing;

using Decoder = std::optional<RGBABitmap> (*)(std::span<const std::uint8_t>);

// Decoded from memory (the direct path where it applies) and from a file of the same bytes (the
// library's path).
struct BothWays {
    std::optional<RGBABitmap> fromMemory;
    std::optional<RGBABitmap> fromFile;
};

BothWays decodedBothWays(const Bytes& bytes)
{
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder / "picture";
    writeFile(file, bytes);
    BothWays decoded;
    if (const std::optional<ImageSource> source = ImageSource::fromBytes(bytes))
        decoded.fromMemory = source->decode();
    if (const std::optional<ImageSource> source = ImageSource::fromFile(file))
        decoded.fromFile = source->decode();
    return decoded;
}

// Every alpha from clear to opaque across the picture, over colours that change with the column.
RGBABitmap translucentGradient(int width, int height)
{
    RGBABitmap bitmap = solidBitmap(width, height, Colour{0, 0, 0, 0});
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto alpha = static_cast<unsigned>((row * width + column) * 255 / (width * height - 1));
            std::uint8_t* pixel = bitmap.pixels.data() + row * bitmap.bytesPerRow + column * 4;
            pixel[0] = static_cast<std::uint8_t>((column * 37 % 256) * alpha / 255);
            pixel[1] = static_cast<std::uint8_t>((row * 91 % 256) * alpha / 255);
            pixel[2] = static_cast<std::uint8_t>(alpha / 2);
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return bitmap;
}

bool samePixels(const RGBABitmap& one, const RGBABitmap& other)
{
    return one.width == other.width && one.height == other.height && one.bytesPerRow == other.bytesPerRow && one.pixels == other.pixels;
}

TEST(FullSizeDecoding, MemoryAndFileGiveTheSamePixels)
{
    struct Case {
        std::string name;
        Bytes bytes;
        // The direct decoder that takes the picture from memory; none for one the library takes.
        Decoder direct;
    };
    std::vector<Case> cases{
        {"RGB PNG", noisePicture(61, 37, ".png"), decodeCommonPNG},
        {"PNG large enough to inflate in two parts", noisePicture(1203, 1203, ".png"), decodeCommonPNG},
        {"RGBA PNG, every alpha", encoded(translucentGradient(53, 29), ".png"), decodeCommonPNG},
        {"grey PNG", textPicture("Grey", 20, ".png"), decodeCommonPNG},
        {"YCbCr JPEG", noisePicture(61, 37, ".jpg"), decodeCommonJPEG},
        {"JPEG large enough to decode in halves", noisePicture(1203, 901, ".jpg"), decodeCommonJPEG},
        {"grey JPEG", textPicture("Grey", 20, ".jpg"), decodeCommonJPEG},
        {"JPEG turned a quarter", withOrientation(markedPicture(60, 40, ".jpg"), 6), nullptr},
    };
    // Each row filter on its own and the encoder's choice row by row, for every channel layout the
    // direct decoder takes, at an odd width.
    const char* const layouts[] = {"grey", "grey and alpha", "RGB", "RGBA"};
    for (int channels = 1; channels <= 4; ++channels) {
        for (const char* filter : {"none", "sub", "up", "avg", "paeth", "all"})
            cases.push_back({std::string(layouts[channels - 1]) + " PNG filtered by " + filter,
                             noisePicture(61, 37, std::string(".png[filter=") + filter + "]", channels), decodeCommonPNG});
    }
    // A single row and a single column, where the rows' place in the bitmap has the least room.
    for (int channels : {1, 3, 4}) {
        cases.push_back(
            {std::string(layouts[channels - 1]) + " PNG of one row", noisePicture(61, 1, ".png[filter=all]", channels), decodeCommonPNG});
        cases.push_back({std::string(layouts[channels - 1]) + " PNG of one column", noisePicture(1, 37, ".png[filter=all]", channels),
                         decodeCommonPNG});
    }
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const BothWays decoded = decodedBothWays(testCase.bytes);
        ASSERT_TRUE(decoded.fromMemory);
        ASSERT_TRUE(decoded.fromFile);
        EXPECT_TRUE(samePixels(*decoded.fromMemory, *decoded.fromFile));
        if (testCase.direct) {
            const std::optional<RGBABitmap> direct = testCase.direct(testCase.bytes);
            ASSERT_TRUE(direct) << "the picture takes the direct path";
            EXPECT_TRUE(samePixels(*direct, *decoded.fromFile));
        }
    }
    // The rotated picture came out upright, its mark moved with it.
    const BothWays turned = decodedBothWays(withOrientation(markedPicture(60, 40, ".jpg"), 6));
    ASSERT_TRUE(turned.fromMemory);
    EXPECT_EQ(turned.fromMemory->width, 40);
    EXPECT_EQ(darkCorner(*turned.fromMemory), Corner::topRight);
}

TEST(FullSizeDecoding, ACutShortPictureDecodesNeitherWay)
{
    for (const char* suffix : {".png", ".jpg"}) {
        SCOPED_TRACE(suffix);
        const BothWays decoded = decodedBothWays(truncated(noisePicture(300, 200, suffix)));
        EXPECT_FALSE(decoded.fromMemory);
        EXPECT_FALSE(decoded.fromFile);
    }
}

// The direct decoders read whatever bytes were copied: a damaged picture is declined or decoded at
// its declared size, never read or written out of bounds (the sanitizer build checks that).
TEST(FullSizeDecoding, DamagedBytesAreDeclinedOrDecodedWithinBounds)
{
    auto survives = [](Decoder decode, const Bytes& bytes) {
        const std::optional<RGBABitmap> decoded = decode(bytes);
        return !decoded || decoded->pixels.size() == decoded->bytesPerRow * static_cast<std::size_t>(decoded->height);
    };
    struct Case {
        std::string name;
        Decoder decode;
        Bytes bytes;
        bool everyByte;
    };
    const std::vector<Case> cases{
        {"PNG", decodeCommonPNG, noisePicture(23, 17, ".png"), true},
        {"PNG with alpha", decodeCommonPNG, encoded(translucentGradient(19, 11), ".png"), true},
        {"JPEG", decodeCommonJPEG, noisePicture(23, 17, ".jpg"), true},
        {"JPEG decoded in halves", decodeCommonJPEG, noisePicture(1203, 901, ".jpg"), false},
    };
    std::mt19937 random(20261218);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ASSERT_TRUE(testCase.decode(testCase.bytes)) << "the intact picture takes the direct path";
        // Every byte inverted and every length cut, for the small pictures; random damage for the
        // large one, whose two halves then decode damaged rows at once.
        const std::size_t positions = testCase.everyByte ? testCase.bytes.size() : 48;
        for (std::size_t step = 0; step < positions; ++step) {
            const std::size_t position = testCase.everyByte ? step : random() % testCase.bytes.size();
            Bytes damaged = testCase.bytes;
            damaged[position] = static_cast<std::uint8_t>(damaged[position] ^ 0xFF);
            EXPECT_TRUE(survives(testCase.decode, damaged)) << "byte " << position << " inverted";
            if (testCase.everyByte) {
                const Bytes cut(testCase.bytes.begin(), testCase.bytes.begin() + static_cast<std::ptrdiff_t>(position));
                EXPECT_TRUE(survives(testCase.decode, cut)) << "cut to " << position << " bytes";
            }
        }
    }
}

} // namespace
} // namespace tavlo
