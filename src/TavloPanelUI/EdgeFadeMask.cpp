#include "TavloPanelUI/EdgeFadeMask.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Gradient.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"

namespace tavlo {
namespace {

ui::View fade(ui::Color from, ui::Color to, double width)
{
    const ui::LinearGradient gradient{
        .stops = {{from, 0}, {to, 1}}, .startPoint = ui::UnitPoint::leading(), .endPoint = ui::UnitPoint::trailing()};
    return ui::Rectangle().fill(gradient).frame(ui::FixedFrame{.width = width});
}

} // namespace

EdgeFadeMask EdgeFadeMask::lane(double offset, double content, double container)
{
    return {offset > 1 ? laneWidth : 0, content == 0 || offset + container < content - 1 ? laneWidth : 0};
}

ui::View EdgeFadeMask::body(ui::Context& context) const
{
    const ui::Color clear{0, 0, 0, 0};
    const ui::Color black{0, 0, 0, 1};
    // Gradients run left to right whatever the direction, so the mask is laid out left to right
    // with its ends swapped for a right-to-left strip.
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    const double left = rightToLeft ? trailing : leading;
    const double right = rightToLeft ? leading : trailing;
    return ui::HStack(ui::HStackLayout{.spacing = 0}, {fade(clear, black, left), ui::Rectangle().fill(black), fade(black, clear, right)})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight);
}

} // namespace tavlo
