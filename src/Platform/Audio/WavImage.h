// Reads the format and the samples' place out of a PCM WAV image (RIFF "WAVE" with a "fmt " and a
// "data" chunk, little-endian). Chunks it does not know are skipped; an image whose chunks run past
// its end, that is not PCM, or whose data is cut short is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tavlo::audio {

struct WavImage {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    // The sample bytes inside the image.
    std::span<const std::uint8_t> samples;

    static std::optional<WavImage> read(std::span<const std::uint8_t> image);
};

} // namespace tavlo::audio
