/*
 * Parses a WAV image, then has an output object from a separately loaded module make the sound.
 * The image is read first, so a malformed one returns null without loading anything.
 */
#include "Platform/Audio/DesktopSoundOutput.h"

#include "Platform/Audio/SampleOutput.h"
#include "Platform/Audio/WavImage.h"
#include "Platform/Log/Logger.h"
#include "Platform/Process/OwnModule.h"

namespace tavlo::audio {

DesktopSoundOutput::DesktopSoundOutput() = default;

// Defined here because destroying output_ needs the complete SampleOutput, which the header only
// declares.
DesktopSoundOutput::~DesktopSoundOutput() = default;

std::shared_ptr<PreparedSound> DesktopSoundOutput::prepare(std::span<const std::uint8_t> image)
{
    const std::optional<WavImage> wav = WavImage::read(image);
    if (!wav)
        return nullptr;
    SampleOutput* output = loadedOutput();
    return output != nullptr ? output->prepare(*wav) : nullptr;
}

SampleOutput* DesktopSoundOutput::loadedOutput()
{
    if (loadTried_)
        return output_.get();
    // Set before the attempt, so a failed load is not repeated: later calls return the null
    // output_.
    loadTried_ = true;
    const OwnModule::Entry entry = OwnModule::load(sampleOutputModule, sampleOutputEntryPoint);
    if (entry.function == nullptr) {
        Logger("com.pemtar.Tavlo", "sound").error("Sounds stay silent: {}", publicValue(entry.failure));
        return nullptr;
    }
    output_.reset(reinterpret_cast<MakeSampleOutput>(entry.function)());
    return output_.get();
}

} // namespace tavlo::audio
