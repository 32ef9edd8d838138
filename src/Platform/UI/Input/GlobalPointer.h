// The pointer as the X server sees it now, wherever it is: its position in the placement's global
// y-up points (ScreenCoordinates.h) and whether the primary button is held. Asked of the server
// each time, so it stays true while another application's drag holds the pointer, when Qt's own
// button state is not updated. None where the application does not run on X11 (the offscreen
// platform of the tests).
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <optional>

namespace tavlo::ui {

struct GlobalPointer {
    Point location;
    bool primaryButtonDown = false;
};

std::optional<GlobalPointer> queryGlobalPointer();

} // namespace tavlo::ui
