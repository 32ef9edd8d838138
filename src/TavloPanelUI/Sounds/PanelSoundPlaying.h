// The panel's sound effects and the port they are played through. Tests record what was played;
// the application plays through SystemSoundPlayer.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

struct PanelSound {
    enum class Kind { queueAdvance, capture, paste, queueDone };

    Kind kind = Kind::paste;
    // queueAdvance only: how many entries are done so far.
    std::int64_t position = 0;

    static PanelSound queueAdvance(std::int64_t position) { return {Kind::queueAdvance, position}; }
    static PanelSound capture() { return {Kind::capture, 0}; }
    static PanelSound paste() { return {Kind::paste, 0}; }
    static PanelSound queueDone() { return {Kind::queueDone, 0}; }

    // The rising tone of a queue step, 0 to 7: positions 0 to 1 take 0, then it climbs one whole
    // tone per entry and wraps every eight (1, 9, 17 … share a slot).
    int pitchSlot() const;
    // "capture", "paste", "done", or "advance" followed by the pitch slot: sounds that sound
    // alike share one key.
    std::string cacheKey() const;

    bool operator==(const PanelSound&) const = default;
};

class PanelSoundPlaying {
public:
    virtual ~PanelSoundPlaying() = default;

    virtual void play(PanelSound sound) = 0;
};

// Plays nothing.
class SilentSoundPlayer final : public PanelSoundPlaying {
public:
    void play(PanelSound) override { }
};

} // namespace tavlo
