// The panel window's shape while the shelf floats its sheets: the shelf's rounded outline and, while
// a sheet floats, the outline its surface draws (LiftSheetShape: the body, and the notch in the band
// facing the shelf). Beside them the window is not there at all: around the sheet the desktop
// shows through whether or not a compositing manager blends transparent pixels, and clicks reach
// the windows behind. The layout reports where it placed the shelf and the sheet; the window is
// given back whole when the floating layout leaves.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloPanelUI/Lifts/LiftSheetShape.h"

#include <memory>
#include <optional>

namespace tavlo::ui {
class WindowPlacement;
}

namespace tavlo {

class FloatingWindowShape {
public:
    void setWindow(std::shared_ptr<ui::WindowPlacement> window);
    void shelfLaidOut(ui::Rect frame);
    // The sheet's outline, its notch counted from the left; none while nothing floats.
    void sheetDrawn(std::optional<LiftSheetShape> outline);
    void sheetLaidOut(ui::Rect frame);
    void release();

private:
    void apply();

    std::shared_ptr<ui::WindowPlacement> window_;
    std::optional<ui::Rect> shelf_;
    std::optional<LiftSheetShape> sheet_;
    std::optional<ui::Rect> sheetFrame_;
};

} // namespace tavlo
