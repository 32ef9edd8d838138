// A small arrow under the tray icon, pointing up at it, for two seconds after onboarding ends.
//
// The window is frameless and translucent, takes no pointer input and never the focus, stays above
// other windows on every desktop and has no task-bar entry. At most one arrow shows: presenting
// another closes the first at once, and the first one's timer never closes the second.
//
// Geometry is worked out with y growing upward (origin at the primary screen's bottom left): the
// 44 × 52 point window is centred under the icon's frame, its top edge on the frame's bottom edge.
// The icon's frame arrives, and the window is placed, in the window system's coordinates (y down).
// Trays sit along any edge here, not only at the top: an icon whose screen has no room below it
// (a panel along the bottom) gets the arrow above it, pointing down, and an icon at a side of its
// screen the arrow moved along that edge until it is whole on the screen.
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

    struct Placement {
        ui::Rect frame;
        bool pointsUp = true;
        bool operator==(const Placement&) const = default;
    };
    // The frame under the icon (`below`), kept whole on `screen`: above the icon, pointing down,
    // where it would leave the screen at the bottom, then moved in from a side. Window-system
    // coordinates (y down).
    static Placement keptOnScreen(const ui::Rect& below, const ui::Rect& itemFrame, const ui::Rect& screen);
    // Shows the arrow under the icon; the executor and clock must outlive it.
    static void present(const ScreenRect& itemFrame, const ScreenCoordinates& coordinates, MainExecutor& main, ContinuousClock& clock);
    // The arrow on screen now, if any.
    static QWidget* current();
};

} // namespace tavlo
