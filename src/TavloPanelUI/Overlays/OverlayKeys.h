// The overlays' numbered rows: Ctrl with a top-row digit n runs row n of the actions, pinboard and
// tag overlays, for the first nine rows. One home for the chord, read by the controller's overlay
// keys, by the rows' keycaps and by the Super chords of this desktop (PanelKeyChords).
#pragma once

#include "TavloPanelUI/Keys/PanelKeyPress.h"

namespace tavlo::OverlayKeys {

inline constexpr PanelKeyPress::Modifiers rowModifiers = PanelKeyPress::Modifiers::ctrl;
inline constexpr int numberedRows = 9;

} // namespace tavlo::OverlayKeys
