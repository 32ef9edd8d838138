// The desktop's sound output over Qt Multimedia: each prepared sound is a QAudioSink on the
// default output device, reading the WAV image's samples from a buffer of its own in the image's
// format. Playing again stops the sink, rewinds the buffer and starts it anew. Without a default
// output device (no sound server runs) or with a format the device refuses, nothing is prepared.
// Main thread only (the sinks belong to it).
#pragma once

#include "Platform/Audio/SoundOutput.h"

namespace tavlo::audio {

class QtSoundOutput final : public SoundOutput {
public:
    std::shared_ptr<PreparedSound> prepare(std::span<const std::uint8_t> wav) override;
};

} // namespace tavlo::audio
