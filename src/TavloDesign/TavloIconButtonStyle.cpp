/*
 * Draws a round glyph button whose visible circle, layout square and pointer area can differ in
 * size. makeBody() receives no context, so it wraps the configuration in a view whose body can
 * hold the hover state and read the environment.
 */
#include "TavloDesign/TavloIconButtonStyle.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloHoverSurface.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloMotion.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double disabledOpacity = 0.4;

struct TavloIconButtonBody {
    ui::ButtonConfiguration configuration;
    double diameter = 0;

    ui::View body(ui::Context& context) const
    {
        const ui::State<bool> isHovered = context.state(false);
        const bool isEnabled = context.environment(ui::env::isEnabled);
        const bool reduceMotion = context.environment(ui::env::reduceMotion);
        const double hit = std::max(TavloLayout::Component::minimumHitTarget, diameter);
        // The order of the frames matters: the circle fills the inner one, and the outer one only
        // adds room. For a diameter of 20, hit is 24 and the inset is (20 - 24) / 2 = -2, a circle
        // 28 across; from 24 up the inset is 0.
        return configuration.label.foregroundStyle(TavloColor::glyphSecondary())
            .opacity(isEnabled ? 1 : disabledOpacity)
            .frame(ui::FixedFrame{diameter, diameter})
            .background(ui::Circle().fill(hoverSurfaceFill(configuration.isPressed, *isHovered)))
            .frame(ui::FixedFrame{hit, hit})
            .contentShape(ui::Circle().inset((diameter - hit) / 2))
            .onHover([isHovered, isEnabled](bool inside) { isHovered.set(inside && isEnabled); })
            .animation(TavloMotion::hover().animation(reduceMotion), *isHovered);
    }

    bool operator==(const TavloIconButtonBody&) const = default;
};

} // namespace

ui::View TavloIconButtonStyle::makeBody(const ui::ButtonConfiguration& configuration) const
{
    return TavloIconButtonBody{configuration, diameter_};
}

} // namespace tavlo
