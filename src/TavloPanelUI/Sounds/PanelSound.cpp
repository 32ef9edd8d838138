#include "TavloPanelUI/Sounds/PanelSoundPlaying.h"

namespace tavlo {

int PanelSound::pitchSlot() const
{
    if (kind != Kind::queueAdvance || position < 2)
        return 0;
    // The low three bits of position − 1, computed without overflow for any position.
    return static_cast<int>((static_cast<std::uint64_t>(position) - 1) & 7U);
}

std::string PanelSound::cacheKey() const
{
    switch (kind) {
    case Kind::capture:
        return "capture";
    case Kind::paste:
        return "paste";
    case Kind::queueDone:
        return "done";
    case Kind::queueAdvance:
        break;
    }
    return "advance" + std::to_string(pitchSlot());
}

} // namespace tavlo
