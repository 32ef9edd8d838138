// A two-tone checkerboard of `squareSize`-point squares filling whatever frame it is given, the
// top-left square light; the type badge draws it behind a translucent colour. One fill of the
// light tone and one of a single path of dark squares, whatever the size; hidden from
// accessibility. A square size that is not a positive finite number, or a region needing more than
// TavloPatternLimit's count of squares, draws the light tone alone.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/View.h"

#include <optional>

namespace tavlo {

struct TavloCheckerboard {
    double squareSize = 4;

    // The dark squares of a region (those whose row and column add up to an odd number), or none
    // when the pattern draws only its light tone.
    std::optional<ui::Path> darkSquares(ui::Size size) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloCheckerboard&) const = default;
};

} // namespace tavlo
