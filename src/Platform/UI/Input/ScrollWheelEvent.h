// One scroll-wheel event of a window, as a window-level wheel monitor (View::onWindowScrollWheel)
// sees it. Deltas are in points with the desktop's sign (positive x: towards the left edge,
// positive y: upwards, as Qt reports them); `inverted` says the device reports them reversed from
// the finger's motion (natural scrolling).
//
// X11 facts behind the fields: Qt's xcb plugin reports wheels and touchpads without phases; a
// wheel notch is an angle of 120 eighths of a degree; a libinput touchpad reports no pixel delta
// and about 8 angle units per point of finger travel. So the delta in points is the pixel delta
// when there is one, else the angle delta divided by 8; an event is precise (a touchpad or the
// like, not a notched wheel) when it comes from a touchpad device, carries a pixel delta, or - for
// a touchpad the plugin calls a mouse - an angle delta that is not a whole number of notches.
// Events that carry phases are precise: only precise devices report phases.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

namespace tavlo::ui {

struct ScrollWheelEvent {
    enum class Phase { none, began, changed, ended, cancelled, momentum };

    // In the monitoring view's coordinates, beside that view's size.
    Point location;
    Size viewSize;
    double deltaX = 0;
    double deltaY = 0;
    bool isPrecise = false;
    bool inverted = false;
    Phase phase = Phase::none;

    static constexpr double angleUnitsPerPoint = 8;
    static constexpr int angleUnitsPerNotch = 120;

    // `pixel` and `angle` as the window system reports them.
    static double pointsOf(int pixel, int angle) { return pixel != 0 ? pixel : angle / angleUnitsPerPoint; }
    static bool precise(bool fromTouchpad, bool hasPhase, Point pixel, Point angle)
    {
        if (fromTouchpad || hasPhase || pixel.x != 0 || pixel.y != 0)
            return true;
        return static_cast<int>(angle.x) % angleUnitsPerNotch != 0 || static_cast<int>(angle.y) % angleUnitsPerNotch != 0;
    }
};

} // namespace tavlo::ui
