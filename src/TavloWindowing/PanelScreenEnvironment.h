// The screen facts the panel's placement reads: the screens (primary first), the pointer and the
// frame of the front application's focused window, all in global points with y growing upward.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloWindowing/ScreenCoordinates.h"
#include "TavloWindowing/ScreenGeometry.h"

#include <optional>
#include <vector>

namespace tavlo {

class PanelScreenEnvironment {
public:
    virtual ~PanelScreenEnvironment() = default;

    virtual std::vector<ScreenGeometry> screens() = 0;
    virtual ui::Point mouseLocation() = 0;
    virtual std::optional<ui::Rect> frontmostWindowFrame() = 0;
    // How window frames convert to and from the coordinates above.
    virtual ScreenCoordinates coordinates() = 0;
};

} // namespace tavlo
