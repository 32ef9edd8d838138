// The panel's sounds, synthesised: no sound file ships. The first play of a cache key
// (PanelSound::cacheKey) synthesises its samples at 48 kHz mono, normalises them, writes a 16-bit
// WAV image and hands it to the output; the prepared sound is kept for the player's lifetime, and
// a later play stops it and plays it from its start. An output that cannot prepare the image
// leaves nothing in the cache, so the next play tries again. Synthesis is deterministic (the noise
// generator starts afresh for every sound), so nothing is ever evicted. Main thread only.
//
// The samples of each sound at time t (A(t) = min(t / 2 ms, 1), the attack):
//   queueAdvance  A(t)·(sin 2πft + 0.2·sin 2π2ft)·e^(−t/18 ms), f = 523.25·2^(2k/12), k the pitch slot
//   capture       A(t)·(e^(−t/12 ms)·sin 2π·880t + 0.45·e^(−t/6 ms)·sin 2π·2428.8t), plus a click of
//                 noise falling from 0.6 to 0 over the first millisecond (48 samples)
//   paste         A(t)·(e^(−t/22 ms)·sin 2π·220t + 0.3·e^(−t/12 ms)·sin 2π·440t) + 0.18·L·e^(−t/35 ms),
//                 L noise through a one-pole low-pass (L = 0.6·L + 0.4·n) stepped every sample
//   queueDone     G4 for 60 ms, then C5, each with a 4 ms attack and its own decay
#pragma once

#include "TavloPanelUI/Sounds/PanelSoundPlaying.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavlo {

namespace audio {
class PreparedSound;
class SoundOutput;
} // namespace audio

class SystemSoundPlayer final : public PanelSoundPlaying {
public:
    static constexpr int sampleRate = 48'000;
    static constexpr double targetRMS = 0.1;
    static constexpr double peakLimit = 0.98;
    // The fade-out at the end of every sound, in samples (5 ms).
    static constexpr std::size_t fadeLength = 240;

    // What carries over from one sample to the next while a sound is synthesised.
    struct Generator {
        std::uint64_t noise = 0x5EEDF322;
        double lowPass = 0;

        // One step of the noise: a value in [−1, 1).
        double nextNoise();
    };

    explicit SystemSoundPlayer(std::shared_ptr<audio::SoundOutput> output);
    ~SystemSoundPlayer() override;

    void play(PanelSound sound) override;

    // How many samples the sound lasts.
    static std::size_t sampleCount(PanelSound sound);
    // The sound's samples, normalised.
    static std::vector<double> samples(PanelSound sound);
    // One sample at `t` seconds, stepping the generator where the sound uses noise.
    static double sampleValue(PanelSound sound, double t, Generator& generator);
    // Brought to the target RMS (or the peak limit, whichever is lower), then faded out.
    static std::vector<double> normalized(std::vector<double> samples);
    // The 44-byte header and the samples as signed 16-bit integers, little-endian.
    static std::vector<std::uint8_t> wavData(std::span<const double> samples);

private:
    std::shared_ptr<audio::SoundOutput> output_;
    std::map<std::string, std::shared_ptr<audio::PreparedSound>> cache_;
};

} // namespace tavlo
