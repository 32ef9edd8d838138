// Where the floating panel goes on one screen. Pure functions over the configuration, the
// screen, the placement hints and the top-left corner remembered for that screen.
//
// The panel never leaves the inner area (the usable area inset by `edgeMargin`), is shrunk to it
// but never grown, and lands on whole points: the origin rounded half away from zero, the size
// rounded down. Where the hints name a rectangle to keep clear, a floating panel moves off it and a
// panel docked to an edge docks to the other edge (`edgeKeepingClear`, which the caller asks before
// it docks).
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloWindowing/PanelPlacementHints.h"
#include "TavloWindowing/PanelWindowConfiguration.h"
#include "TavloWindowing/ScreenGeometry.h"

#include <optional>

namespace tavlo::PanelFrameCalculator {

inline constexpr double edgeMargin = 8;
inline constexpr double upperFraction = 0.22;
inline constexpr double lowerFraction = 0.55;
inline constexpr double caretClearance = 24;

ui::Rect frame(const PanelWindowConfiguration& configuration, const ScreenGeometry& screen, const PanelPlacementHints& hints,
               std::optional<ui::Point> remembered);

// True when the text focus (the caret, else the focused element) lies in the lowest third of the
// screen's whole frame; false without a usable focus rectangle.
bool prefersTopEdge(const ScreenGeometry& screen, const PanelPlacementHints& hints);

// The rectangle shrunk to the bound's size and moved inside it; the far edges win.
ui::Rect clamp(const ui::Rect& rect, const ui::Rect& bound);

// Moves a proposed frame to the upper-third or the lower alternative when it would come within
// `caretClearance` of the caret; unchanged when neither alternative clears it.
ui::Rect avoidTextCursor(const ui::Rect& proposed, const ui::Rect& area, const PanelPlacementHints& hints, bool avoidsTextCursor);

// Moves a floating frame off `hints.keepClear` to the nearest free place just above, below, left or
// right of it inside `inner`, `edgeMargin` away from it; unchanged when it is free already or no
// such place frees it.
ui::Rect keepClear(const ui::Rect& proposed, const ui::Rect& inner, const PanelPlacementHints& hints);

// The edge a docked panel takes: the configured top or bottom edge, or the other one when only the
// other leaves `hints.keepClear` free. Other placements come back unchanged.
PanelWindowConfiguration::Placement edgeKeepingClear(const PanelWindowConfiguration& configuration, const ScreenGeometry& screen,
                                                     const PanelPlacementHints& hints);

} // namespace tavlo::PanelFrameCalculator
