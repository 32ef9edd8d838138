/*
 * Plays a panel sound from a map of prepared sounds; on a miss it runs synthesis, levelling and
 * WAV packing before asking the output for a playable object.
 */
#include "TavloPanelUI/Sounds/SystemSoundPlayer.h"

#include "Platform/Audio/SoundOutput.h"

namespace tavlo {

SystemSoundPlayer::SystemSoundPlayer(std::shared_ptr<audio::SoundOutput> output) : output_(std::move(output))
{
}

SystemSoundPlayer::~SystemSoundPlayer() = default;

void SystemSoundPlayer::play(PanelSound sound)
{
    const std::string key = sound.cacheKey();
    auto cached = cache_.find(key);
    if (cached == cache_.end()) {
        // Without an output this is null too, so the call ends silently and the map stays
        // unchanged.
        std::shared_ptr<audio::PreparedSound> made = output_ ? output_->prepare(wavData(samples(sound))) : nullptr;
        if (!made)
            return;
        cached = cache_.emplace(key, std::move(made)).first;
    }
    cached->second->stop();
    cached->second->play();
}

} // namespace tavlo
