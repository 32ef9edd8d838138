// The desktop's sound output, loaded from its module when the first sound is prepared, so that a
// launch that plays no sound never maps Qt Multimedia and the sound server's libraries. A module
// that cannot be loaded is logged once and leaves every sound unprepared, as a desktop without an
// output device does. Main thread only (the module's sinks belong to it).
#pragma once

#include "Platform/Audio/SoundOutput.h"

namespace tavlo::audio {

class SampleOutput;

class DesktopSoundOutput final : public SoundOutput {
public:
    DesktopSoundOutput();
    ~DesktopSoundOutput() override;

    std::shared_ptr<PreparedSound> prepare(std::span<const std::uint8_t> wav) override;

private:
    SampleOutput* loadedOutput();

    std::unique_ptr<SampleOutput> output_;
    bool loadTried_ = false;
};

} // namespace tavlo::audio
