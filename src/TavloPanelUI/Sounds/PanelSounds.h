// The panel's sound effects: played through the given player while the soundsEnabled setting is
// on and the suppression test answers false. The test answers false until the shell replaces it
// with a test of whether the screen is shared, so that the panel stays silent during a share.
// Main executor only.
#pragma once

#include "TavloPanelUI/Sounds/PanelSoundPlaying.h"

#include <functional>
#include <memory>

namespace tavlo {

class Preferences;

class PanelSounds {
public:
    PanelSounds(std::shared_ptr<Preferences> preferences, std::shared_ptr<PanelSoundPlaying> player);

    std::function<bool()> isSuppressed = [] { return false; };

    void play(PanelSound sound);

private:
    std::shared_ptr<Preferences> preferences_;
    std::shared_ptr<PanelSoundPlaying> player_;
};

} // namespace tavlo
