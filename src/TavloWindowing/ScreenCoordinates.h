// Windowing places windows with the view layer's conversion between the window system's
// coordinates and the global y-up ones, so a view and the placement agree on every point.
#pragma once

#include "Platform/UI/Layout/ScreenCoordinates.h"

namespace tavlo {
using ui::ScreenCoordinates;
} // namespace tavlo
