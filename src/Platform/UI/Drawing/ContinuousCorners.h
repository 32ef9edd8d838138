// Rounded corners that ease out of the straight edges: each corner runs as a cubic from the edge
// into a circular arc and out again as a mirrored cubic, with the curvature growing from zero so
// that no kink shows where the edge meets the round (a plain quarter circle jumps from straight
// to round at once).
//
// A corner reaches (1 + smoothing) × radius along each edge. Where a side is too short for that,
// the smoothing gives way first and then the radius, so a capsule is a stadium of half circles.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

namespace tavlo::ui {

class Path;

// How far the easing reaches beyond the radius, as a fraction of it.
inline constexpr double continuousCornerSmoothing = 0.6;

// Adds the closed outline of `rect` with such corners, starting at the end of the top-left corner
// and running clockwise on screen.
void appendContinuousRoundedRect(Path& path, Rect rect, double radius);

} // namespace tavlo::ui
