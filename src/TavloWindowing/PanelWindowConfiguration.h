// How the panel is to be sized and placed: computed by the panel's window controller before every
// show, consumed by the presenter and the frame calculation.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <optional>

namespace tavlo {

struct PanelWindowConfiguration {
    enum class Placement { bottomEdge, topEdge, autoEdge, centered, upperThird, top, nearCursor, rememberLast };

    ui::Size size;
    Placement placement = Placement::bottomEdge;
    // On X11 no window can hide from capture; the flag is kept so the setting round-trips and
    // the sharing type is recorded, and it has no other effect.
    bool excludeFromScreenCapture = false;
    bool avoidsTextCursor = false;
    // Absent when the content draws its own surfaces.
    std::optional<double> glassCornerRadius;

    bool operator==(const PanelWindowConfiguration&) const = default;
};

} // namespace tavlo
