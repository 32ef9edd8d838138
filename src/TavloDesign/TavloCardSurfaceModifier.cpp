#include "TavloDesign/TavloCardSurfaceModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloShadowModifier.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {

ui::View TavloCardSurfaceModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloEnvironmentTraits traits(context);
    const TavloTheme theme = traits.theme();
    const ui::Shape card = ui::RoundedRectangle(cornerRadius);
    const TavloColorToken& fill = isHovered ? TavloColor::surfaceCardHover() : TavloColor::surfaceCard();
    const ui::View plate = card.fill(fill.color(theme)).modifier(tavloShadow(isHovered ? TavloShadow::e2() : TavloShadow::e1()));

    std::vector<ui::View> lines{card.strokeBorder(TavloColor::lineCard().color(theme), traits.hairline())};
    if (traits.appearance() == TavloAppearance::dark) {
        const double pixel = traits.pixel();
        const ui::View topEdge = ui::Rectangle().frame(ui::FixedFrame{.height = cornerRadius});
        lines.push_back(
            card.inset(pixel / 2).stroke(TavloColor::lineCardTopHighlight().color(theme), pixel).mask(topEdge, ui::Alignment::top));
    }
    return content.clipShape(card).background(plate).overlay(ui::ZStack(std::move(lines)).allowsHitTesting(false));
}

TavloCardSurfaceModifier tavloCardSurface(double cornerRadius, bool isHovered)
{
    return TavloCardSurfaceModifier{cornerRadius, isHovered};
}

} // namespace tavlo
