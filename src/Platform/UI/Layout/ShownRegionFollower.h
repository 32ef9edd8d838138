// A widget that draws part of its window's own surface (a glass behind the views) and keeps it to
// the part of the window that still shows while the window is cut (WindowPlacement::setShownRegion):
// an X window's input region only lets the pointer through, and a surface drawn beside the cut
// would still hide what lies behind.
#pragma once

#include <QRectF>

#include <optional>

namespace tavlo::ui {

class ShownRegionFollower {
public:
    // The part of the window that shows, in the window's points; none for the whole window.
    virtual void followShownRegion(const std::optional<QRectF>& inWindow) = 0;

protected:
    ~ShownRegionFollower() = default;
};

} // namespace tavlo::ui
