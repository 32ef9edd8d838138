// Where short sound effects are played: a WAV image is made into a sound once, which can then be
// stopped and played again from its start as often as needed. Qt-free, so that the players above
// it stay testable with a recording output; the desktop's output is DesktopSoundOutput.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace tavlo::audio {

class PreparedSound {
public:
    virtual ~PreparedSound() = default;

    // Stopping a sound that is not playing does nothing.
    virtual void stop() = 0;
    // Plays from the beginning.
    virtual void play() = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // The sound of a 16-bit PCM WAV image, or none when it cannot be made (an image that is not
    // such a WAV, or no output device to play it on).
    virtual std::shared_ptr<PreparedSound> prepare(std::span<const std::uint8_t> wav) = 0;
};

} // namespace tavlo::audio
