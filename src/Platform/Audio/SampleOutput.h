// What the sound output module gives the program: sounds made from WAV images the program has
// already read. The module (OutputModule/QtSampleOutput.cpp) is the only code that links Qt
// Multimedia; the program reaches it through one C entry point, which makes its output.
#pragma once

#include "Platform/Audio/SoundOutput.h"
#include "Platform/Audio/WavImage.h"

#include <string_view>

namespace tavlo::audio {

class SampleOutput {
public:
    virtual ~SampleOutput() = default;

    // The sound of the image's samples, or none when the output cannot play them (not 16-bit
    // PCM, a format the device refuses, or no output device at all).
    virtual std::shared_ptr<PreparedSound> prepare(const WavImage& wav) = 0;
};

inline constexpr std::string_view sampleOutputModule = "tavlo-sound-output.so";
inline constexpr const char* sampleOutputEntryPoint = "tavlo_make_sample_output";
// The entry point's type: a new output, which the caller owns.
using MakeSampleOutput = SampleOutput* (*)();

} // namespace tavlo::audio
