// Plays one of the panel's sound effects. The desktop has no player for them yet, so the panel
// plays through SilentSoundPlayer; tests record what was played.
#pragma once

namespace tavlo {

enum class PanelSound { paste, capture };

class PanelSoundPlaying {
public:
    virtual ~PanelSoundPlaying() = default;

    virtual void play(PanelSound sound) = 0;
};

// Plays nothing.
class SilentSoundPlayer final : public PanelSoundPlaying {
public:
    void play(PanelSound) override {}
};

} // namespace tavlo
