/*
 * Draws a filled well and strokes 45-degree lines over it as one path. The canvas closure holds a
 * copy of the hatch and computes the stripes when it draws, because only then is the size known.
 */
#include "TavloDesign/TavloHatch.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloPatternLimit.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace tavlo {

std::optional<ui::Path> TavloHatch::stripes(ui::Size size, ui::LayoutDirection direction) const
{
    static std::once_flag refused;
    const double width = size.width;
    const double height = size.height;
    // The horizontal distance between two 45-degree stripes `spacing` apart.
    const double step = spacing * std::numbers::sqrt2;
    // This check has to precede the loop, where a step of 0 would never move x on. For a 60 by 40
    // region at spacing 6 the step is about 8.49 and the count 12, the number of passes the loop
    // makes.
    if (!isDrawablePattern("hatch", step, std::ceil((width + height) / step), refused))
        return std::nullopt;
    const bool mirrored = direction == ui::LayoutDirection::rightToLeft;
    ui::Path path;
    // Starting at -height covers the left part: those stripes begin outside the region and cross
    // into it.
    for (double x = -height; x < width; x += step) {
        if (mirrored) {
            path.moveTo({width - x, height});
            path.lineTo({width - x - height, 0});
        } else {
            path.moveTo({x, height});
            path.lineTo({x + height, 0});
        }
    }
    return path;
}

ui::View TavloHatch::body(ui::Context& context) const
{
    const ui::LayoutDirection direction = context.environment(ui::env::layoutDirection);
    const TavloHatch hatch = *this;
    return ui::Canvas([hatch, direction](ui::GraphicsContext& canvas, ui::Size size) {
               ui::Path well;
               well.addRect({{0, 0}, size});
               canvas.fill(well, TavloColor::surfaceWellStrong());
               if (const std::optional<ui::Path> stripes = hatch.stripes(size, direction))
                   canvas.stroke(*stripes, TavloColor::hatch(), hatch.lineWidth);
           })
        .accessibilityHidden();
}

} // namespace tavlo
