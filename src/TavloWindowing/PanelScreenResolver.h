// The rules that turn a screen choice into a screen, with every fallback and tie-break. Pure.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloWindowing/PanelScreenChoice.h"
#include "TavloWindowing/ScreenGeometry.h"

#include <optional>
#include <vector>

namespace tavlo::PanelScreenResolver {

// Nothing only when there are no screens.
std::optional<ScreenGeometry> resolve(const PanelScreenChoice& choice, const std::vector<ScreenGeometry>& screens,
                                      std::optional<ui::Point> pointer, std::optional<ui::Rect> windowFrame);

// The first screen whose frame holds the point (edges included), else the nearest one; on equal
// distance the earlier one.
std::optional<ScreenGeometry> screenContaining(std::optional<ui::Point> point, const std::vector<ScreenGeometry>& screens);

// The screen showing the largest part of the window; on equal parts the earlier one. Nothing for
// an absent, null or empty frame, or one that no screen shows.
std::optional<ScreenGeometry> screenForWindow(std::optional<ui::Rect> windowFrame, const std::vector<ScreenGeometry>& screens);

} // namespace tavlo::PanelScreenResolver
