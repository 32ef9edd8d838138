/*
 * Forwards a sound to the player only if the preference and the suppression test, both asked
 * afresh each time, allow it.
 */
#include "TavloPanelUI/Sounds/PanelSounds.h"

#include "TavloSettings/Preferences.h"

namespace tavlo {

PanelSounds::PanelSounds(std::shared_ptr<Preferences> preferences, std::shared_ptr<PanelSoundPlaying> player)
    : preferences_(std::move(preferences)), player_(std::move(player))
{
}

void PanelSounds::play(PanelSound sound)
{
    if (!preferences_ || !preferences_->soundsEnabled.get())
        return;
    // An empty function counts as not suppressed; calling it would throw.
    if (isSuppressed && isSuppressed())
        return;
    player_->play(sound);
}

} // namespace tavlo
