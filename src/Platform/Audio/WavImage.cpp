/*
 * Walks the chunks of a RIFF image from offset 12, taking the format from one chunk and returning
 * at the first data chunk after it. The result views the image's bytes without copying, so the
 * image must outlive it.
 */
#include "Platform/Audio/WavImage.h"

#include <cstring>

namespace tavlo::audio {
namespace {

std::uint32_t little32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t little16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t pcm = 1;

} // namespace

std::optional<WavImage> WavImage::read(std::span<const std::uint8_t> image)
{
    if (image.size() < 12 || !tagAt(image, 0, "RIFF") || !tagAt(image, 8, "WAVE"))
        return std::nullopt;
    WavImage wav;
    bool hasFormat = false;
    std::size_t at = 12;
    // The subtraction cannot wrap, because at never exceeds the image size here.
    while (image.size() - at >= 8) {
        const std::size_t size = little32(image, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, as body + size could overflow a 32-bit size_t.
        if (size > image.size() - body)
            return std::nullopt;
        if (tagAt(image, at, "fmt ")) {
            if (size < 16 || little16(image, body) != pcm)
                return std::nullopt;
            wav.channels = little16(image, body + 2);
            wav.sampleRate = little32(image, body + 4);
            wav.bitsPerSample = little16(image, body + 14);
            hasFormat = true;
        } else if (tagAt(image, at, "data")) {
            // Samples mean nothing without a format, so data ahead of it is refused.
            if (!hasFormat)
                return std::nullopt;
            wav.samples = image.subspan(body, size);
            return wav;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
        // A 5-byte chunk with its body at 20 puts the next header at 26; an image of 25 bytes,
        // lacking the pad, is refused.
        if (at > image.size())
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tavlo::audio
