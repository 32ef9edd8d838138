// Surface shapes as the view layer's outlines, which inset concentrically already.
#include "TavloDesign/TavloSurfaceShape.h"

#include "Platform/UI/Drawing/ShapeOutline.h"

namespace tavlo {
namespace {

ui::ShapeOutline outlineOf(const TavloSurfaceShape& shape)
{
    ui::ShapeOutline outline;
    outline.kind = shape.cornerRadius ? ui::ShapeOutline::Kind::roundedRectangle : ui::ShapeOutline::Kind::capsule;
    outline.cornerRadius = shape.cornerRadius.value_or(0);
    outline.inset = shape.insetAmount;
    return outline;
}

} // namespace

ui::Path TavloSurfaceShape::path(ui::Rect rect) const
{
    return outlineOf(*this).path(rect);
}

ui::Shape TavloSurfaceShape::shape() const
{
    return ui::Shape(outlineOf(*this));
}

} // namespace tavlo
