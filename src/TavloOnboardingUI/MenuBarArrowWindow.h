// A small arrow under the tray icon, pointing up at it, for two seconds after onboarding ends.
//
// The window is frameless and translucent, takes no pointer input and never the focus, stays above
// other windows on every desktop and has no task-bar entry. At most one arrow shows: presenting
// another closes the first at once, and the first one's timer never closes the second.
//
// Geometry is worked out with y growing upward (origin at the primary screen's bottom left): the
// 44 × 52 point window is centred under the icon's frame, its top edge on the frame's bottom edge.
// The icon's frame arrives, and the window is placed, in the window system's coordinates (y down).
// Main thread only.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloWindowing/ScreenCoordinates.h"

class QWidget;

namespace tavlo {

class ContinuousClock;
class MainExecutor;
struct ScreenRect;

class MenuBarArrowWindow {
public:
    static constexpr ui::Size size{44, 52};

    // The arrow window's frame under an icon's frame, both with y growing upward.
    static ui::Rect frameBelow(const ui::Rect& itemFrame);
    // Shows the arrow under the icon; the executor and clock must outlive it.
    static void present(const ScreenRect& itemFrame, const ScreenCoordinates& coordinates, MainExecutor& main, ContinuousClock& clock);
    // The arrow on screen now, if any.
    static QWidget* current();
};

} // namespace tavlo
