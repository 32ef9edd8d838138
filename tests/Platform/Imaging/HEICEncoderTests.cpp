// Freeing the HEVC coder's tables between two pictures: the next picture builds them again and
// comes out byte for byte as it did with them kept.
#include "Platform/Imaging/HEICEncoder.h"

#include "Platform/Files/FileDescriptor.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace tavlo {
namespace {

// Encodes one generated picture three times, with the codec's tables freed in between, and
// compares the files byte for byte. The picture is computed from pixel positions alone, so
// differences can only come from the encoding.
RGBABitmap gradient()
{
    RGBABitmap bitmap{96, 64, 96 * 4, {}};
    bitmap.pixels.resize(bitmap.bytesPerRow * 64);
    for (std::size_t index = 0; index < bitmap.pixels.size(); index += 4) {
        const std::size_t pixel = index / 4;
        // Red reaches 95 * 2 = 190 and green 63 * 3 = 189, both without overflow; blue wraps at
        // 256 and so adds sharp edges.
        bitmap.pixels[index] = static_cast<std::uint8_t>(pixel % 96 * 2);
        bitmap.pixels[index + 1] = static_cast<std::uint8_t>(pixel / 96 * 3);
        bitmap.pixels[index + 2] = static_cast<std::uint8_t>(pixel * 7);
        bitmap.pixels[index + 3] = 255;
    }
    return bitmap;
}

std::string written(const RGBABitmap& bitmap)
{
    const FileDescriptor file(::memfd_create("picture.heic", MFD_CLOEXEC));
    EXPECT_TRUE(HEICEncoder::write(bitmap, 60, file.get()));
    // The file's end gives its size; pread then reads from offset 0 regardless of the file
    // position.
    const off_t size = ::lseek(file.get(), 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    EXPECT_EQ(::pread(file.get(), bytes.data(), bytes.size(), 0), size);
    return bytes;
}

TEST(HEICEncoder, APictureWrittenAfterTheCodecTablesWereFreedIsTheSameFile)
{
    const RGBABitmap bitmap = gradient();
    const std::string first = written(bitmap);
    // Without this, empty outputs would compare equal and pass.
    ASSERT_GT(first.size(), 100u);
    HEICEncoder::releaseCodecTables();
    EXPECT_EQ(written(bitmap), first);
    // Freed twice in a row, so the second call finds no tables built since the first.
    HEICEncoder::releaseCodecTables();
    HEICEncoder::releaseCodecTables();
    EXPECT_EQ(written(bitmap), first);
}

} // namespace
} // namespace tavlo
