// Resolving shape styles into paints.
#include "Platform/UI/Drawing/ShapeStyle.h"

#include "Platform/UI/Overloaded.h"

namespace tavlo::ui {
namespace {

// A unit point of (0.5, 1) in bounds at (10, 20) sized 100 by 40 gives (60, 60). Nothing is
// clamped, so coordinates outside 0 to 1 land outside the bounds.
Point placed(UnitPoint point, Rect bounds)
{
    return {bounds.minX() + point.x * bounds.width(), bounds.minY() + point.y * bounds.height()};
}

} // namespace

Paint ShapeStyle::resolve(const EnvironmentValues& environment, Rect bounds) const
{
    // Only the gradients use the bounds, and only a dynamic style reads the environment.
    return std::visit(Overloaded{
                          [](const Color& color) -> Paint { return color; },
                          [&](const LinearGradient& gradient) -> Paint {
                              return LinearPaint{gradient.stops, placed(gradient.startPoint, bounds), placed(gradient.endPoint, bounds)};
                          },
                          [&](const AngularGradient& gradient) -> Paint {
                              return AngularPaint{gradient.stops, placed(gradient.center, bounds), gradient.startAngle};
                          },
                          [&](const std::shared_ptr<const Dynamic>& dynamic) -> Paint { return dynamic->resolve(environment); },
                      },
                      style_);
}

bool ShapeStyle::operator==(const ShapeStyle& other) const
{
    // Comparing the variants would compare the shared pointers by address, so two styles made
    // separately from equal values would differ. equals() compares the values held, and gives
    // false when their types differ.
    const auto* dynamic = std::get_if<std::shared_ptr<const Dynamic>>(&style_);
    const auto* otherDynamic = std::get_if<std::shared_ptr<const Dynamic>>(&other.style_);
    if (dynamic != nullptr && otherDynamic != nullptr)
        return (*dynamic)->equals(**otherDynamic);
    // Styles of different alternatives are unequal, even if they would resolve to the same colour.
    return style_ == other.style_;
}

Color primaryLabelColor(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? Color{1, 1, 1, 0.85} : Color{0, 0, 0, 0.85};
}

} // namespace tavlo::ui
