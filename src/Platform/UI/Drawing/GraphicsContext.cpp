// Paths move from the context's coordinates to the root's; gradients span the view's frame.
#include "Platform/UI/Drawing/GraphicsContext.h"

#include "Platform/UI/Drawing/DisplayListBuilder.h"

namespace tavlo::ui {

void GraphicsContext::fill(const Path& path, const ShapeStyle& style)
{
    builder_.add(
        FillItem{path.transformed(AffineTransform::translation(frame_.minX(), frame_.minY())), style.resolve(environment_, frame_)});
}

void GraphicsContext::stroke(const Path& path, const ShapeStyle& style, const StrokeStyle& stroke)
{
    builder_.add(StrokeItem{path.transformed(AffineTransform::translation(frame_.minX(), frame_.minY())),
                            style.resolve(environment_, frame_), stroke});
}

} // namespace tavlo::ui
