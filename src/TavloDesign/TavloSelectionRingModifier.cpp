#include "TavloDesign/TavloSelectionRingModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {
namespace {

// A solid line of `width` whose inner edge lies `gap` outside a view of `cornerRadius`.
ui::View ringLine(double cornerRadius, double width, double gap, ui::Color color)
{
    const double outset = gap + width * 0.5;
    return ui::RoundedRectangle(cornerRadius + outset).stroke(color, width).padding(-outset);
}

const TavloColorToken& ringColor(TavloSelectionState state)
{
    static const TavloColorToken multiSelected = TavloColor::accent().opacity(TavloStroke::multiRingOpacity);
    switch (state) {
    case TavloSelectionState::multiSelected:
        return multiSelected;
    case TavloSelectionState::inactive:
        return TavloColor::textTertiary();
    default:
        return TavloColor::accent();
    }
}

} // namespace

ui::View TavloSelectionRingModifier::body(ui::Context& context, const ui::View& content) const
{
    if (state == TavloSelectionState::none)
        return content;
    const TavloEnvironmentTraits traits(context);
    const TavloTheme theme = traits.theme();
    const TavloStroke::Token& metrics =
        traits.isIncreasedContrast() && state == TavloSelectionState::selected ? TavloStroke::selectionRingIC() : ring;
    std::vector<ui::View> lines{ringLine(cornerRadius, metrics.width, metrics.gap, ringColor(state).color(theme))};
    if (state != TavloSelectionState::inactive)
        lines.push_back(ringLine(cornerRadius, traits.pixel(), metrics.gap, TavloColor::ringContrastLine().color(theme)));
    return content.overlay(ui::ZStack(std::move(lines)).allowsHitTesting(false).accessibilityHidden());
}

TavloSelectionRingModifier tavloSelectionRing(TavloSelectionState state, double cornerRadius, const TavloStroke::Token& ring)
{
    return TavloSelectionRingModifier{state, cornerRadius, ring};
}

} // namespace tavlo
