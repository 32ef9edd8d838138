// The mask is a stack of a filled rectangle, taking what the band leaves, and the band's gradient.
// Gradient points are fixed to the left and right of what they paint, so the horizontal band runs
// right to left when the layout does: the stack puts the band at the trailing end, the gradient
// must fade towards it too.
#include "TavloPreviews/FadingEdge.h"

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Gradient.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"

namespace tavlo {

namespace {

ui::Color maskColor()
{
    const TavloRGBA components = TavloColor::contentLabelDark().reference(TavloAppearance::light);
    return {components.red, components.green, components.blue, components.alpha};
}

} // namespace

ui::View FadingEdge::body(ui::Context& context, const ui::View& content) const
{
    if (!isActive)
        return content;
    const ui::Color shown = maskColor();
    ui::Color hidden = shown;
    hidden.alpha = 0;
    const std::vector<ui::GradientStop> fade{{shown, 0}, {hidden, 1}};
    if (edge == ui::Edge::bottom) {
        return content.mask(ui::VStack({.spacing = 0},
                                       {
                                           ui::Rectangle().fill(shown),
                                           ui::Rectangle()
                                               .fill(ui::LinearGradient{fade, ui::UnitPoint::top(), ui::UnitPoint::bottom()})
                                               .frame(ui::FixedFrame{.height = length}),
                                       }));
    }
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    const ui::UnitPoint left{0, 0.5};
    const ui::UnitPoint right{1, 0.5};
    return content.mask(ui::HStack({.spacing = 0},
                                   {
                                       ui::Rectangle().fill(shown),
                                       ui::Rectangle()
                                           .fill(ui::LinearGradient{fade, rightToLeft ? right : left, rightToLeft ? left : right})
                                           .frame(ui::FixedFrame{.width = length}),
                                   }));
}

} // namespace tavlo
