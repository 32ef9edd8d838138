// An outline in a colour token, stroked inside the shape's edge over the view: `width` points, or
// the hairline of the traits when no width is given (one device pixel, one point under increased
// contrast). Like every line of the design system's surfaces it takes no pointer events, so it
// never intercepts a click, hover or drag meant for the view.
#pragma once

#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloSurfaceShape.h"

#include "Platform/UI/View.h"

#include <optional>

namespace tavlo {

struct TavloBorderModifier {
    TavloColorToken token;
    TavloSurfaceShape shape;
    std::optional<double> width;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloBorderModifier&) const = default;
};

TavloBorderModifier tavloBorder(const TavloColorToken& token, double cornerRadius, std::optional<double> width = std::nullopt);
TavloBorderModifier tavloCapsuleBorder(const TavloColorToken& token, std::optional<double> width = std::nullopt);

} // namespace tavlo
