#include "TavloDesign/TavloCheckerboard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloPatternLimit.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/GraphicsContext.h"

#include <cmath>

namespace tavlo {

std::optional<ui::Path> TavloCheckerboard::darkSquares(ui::Size size) const
{
    static std::once_flag refused;
    const double columns = std::ceil(size.width / squareSize);
    const double rows = std::ceil(size.height / squareSize);
    if (!isDrawablePattern("checkerboard", squareSize, columns * rows, refused))
        return std::nullopt;
    ui::Path path;
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        for (int column = 0; column < static_cast<int>(columns); ++column) {
            if ((row + column) % 2 == 1)
                path.addRect({{column * squareSize, row * squareSize}, {squareSize, squareSize}});
        }
    }
    return path;
}

ui::View TavloCheckerboard::body(ui::Context&) const
{
    const TavloCheckerboard board = *this;
    return ui::Canvas([board](ui::GraphicsContext& canvas, ui::Size size) {
               ui::Path light;
               light.addRect({{0, 0}, size});
               canvas.fill(light, TavloColor::checkerLight());
               if (const std::optional<ui::Path> dark = board.darkSquares(size))
                   canvas.fill(*dark, TavloColor::checkerDark());
           })
        .accessibilityHidden();
}

} // namespace tavlo
