#include "TavloDesign/TavloCapsuleButtonStyle.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloHoverSurface.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloMotion.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double labelPadding = 6;

struct TavloCapsuleButtonBody {
    ui::ButtonConfiguration configuration;
    double height = 0;

    ui::View body(ui::Context& context) const
    {
        const ui::State<bool> isHovered = context.state(false);
        const bool isEnabled = context.environment(ui::env::isEnabled);
        const bool reduceMotion = context.environment(ui::env::reduceMotion);
        const double frameHeight = std::max(TavloLayout::Component::minimumHitTarget, height);
        const ui::View capsule =
            ui::Capsule().fill(hoverSurfaceFill(configuration.isPressed, *isHovered)).frame(ui::FixedFrame{.height = height});
        return configuration.label.modifier(tavloFont(TavloFont::control))
            .foregroundStyle(isEnabled ? TavloColor::textSecondary() : TavloColor::textTertiary())
            .lineLimit(1)
            .padding(ui::EdgeInsets{.leading = labelPadding, .trailing = labelPadding})
            .frame(ui::FrameLimits{.minHeight = frameHeight})
            .background(capsule)
            .contentShape(ui::Capsule())
            .onHover([isHovered, isEnabled](bool inside) { isHovered.set(inside && isEnabled); })
            .animation(TavloMotion::hover().animation(reduceMotion), *isHovered);
    }

    bool operator==(const TavloCapsuleButtonBody&) const = default;
};

} // namespace

ui::View TavloCapsuleButtonStyle::makeBody(const ui::ButtonConfiguration& configuration) const
{
    return TavloCapsuleButtonBody{configuration, height_};
}

} // namespace tavlo
