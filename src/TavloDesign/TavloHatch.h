// A neutral well crossed by thin 45-degree stripes `spacing` points apart (measured across them),
// `lineWidth` wide, filling whatever frame it is given: masked cards and the rich-text details
// view draw it. The stripes rise to the right, mirrored in a right-to-left layout (the drawing is
// mirrored, not the canvas). One fill and one stroke of a single path, whatever the size; hidden
// from accessibility. A spacing that is not a positive finite number, or a region needing more
// than TavloPatternLimit's count of stripes, draws the well alone.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/View.h"

#include <optional>

namespace tavlo {

struct TavloHatch {
    double spacing = 6;
    double lineWidth = 1;

    // The stripes of a region, or none when the pattern draws only its well.
    std::optional<ui::Path> stripes(ui::Size size, ui::LayoutDirection direction) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloHatch&) const = default;
};

} // namespace tavlo
