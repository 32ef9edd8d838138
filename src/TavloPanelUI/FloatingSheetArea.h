// The transparent area beside the shelf where a sheet floats: below the ribbon when the shelf is
// docked at the top, above it when docked at the bottom. It shows the one sheet `SheetKind`
// chooses, only while the panel floats sheets over the shelf and has room for them, as wide as
// the kind allows with at least 12 points free on either side, centred over the card it belongs
// to (or the middle, for centred kinds) and clamped into the area. A notched sheet points at its
// card, its notch at least 34 points from either end of the sheet. The sheet stays where it opened
// while the ribbon scrolls; only the notch follows the card (the controller remembers the place).
// It enters growing from 0.94 about the notch, or only fades under reduce motion.
#pragma once

#include "Platform/UI/Drawing/Gradient.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/View.h"

#include <memory>
#include <optional>

namespace tavlo {

class FloatingWindowShape;
class PanelController;
struct SheetKind;

struct FloatingSheetArea {
    static constexpr double sideMargin = 12;
    static constexpr double notchMargin = 34;
    static constexpr double enteringScale = 0.94;

    struct Placement {
        double width = 0;
        // From the area's leading edge.
        double leading = 0;
        // From the sheet's leading edge; none draws no notch.
        std::optional<double> notchX;
        // Where the sheet grows from as it enters.
        ui::UnitPoint scaleAnchor;

        bool operator==(const Placement&) const = default;
    };

    // Midpoints are measured from the left edge of the shelf's stack, whatever the direction.
    static Placement place(const SheetKind& kind, double areaWidth, std::optional<double> sheetMidX, std::optional<double> cardMidX,
                           ui::LayoutDirection direction, bool topDocked);

    std::shared_ptr<PanelController> controller;
    // Told the outline and the place of the sheet that floats; none shapes nothing.
    std::shared_ptr<FloatingWindowShape> windowShape = nullptr;

    ui::View body(ui::Context& context) const;
    bool operator==(const FloatingSheetArea&) const = default;
};

} // namespace tavlo
