// The panel's sound player: silent until the panel's chrome brings its sounds.
#pragma once

namespace tavlo {

class PanelSounds {
public:
    enum class Sound { capture };

    void play(Sound) {}
};

} // namespace tavlo
