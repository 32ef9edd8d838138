/*
 * Draws the capsule behind and around a tab's label from the appearance, hover and motion flags
 * captured at construction. `makeBody` asks `fill` for the background and `border` for an optional
 * outline, and only the pressed state comes from the button's configuration.
 */
#include "TavloPanelUI/Scope/ScopeTabButtonStyle.h"

#include "Platform/UI/Drawing/Shape.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"

namespace tavlo {

TavloColorToken ScopeTabButtonStyle::fill(bool isPressed) const
{
    if (appearance_.isDropTarget)
        return TavloColor::accentTintSelection();
    if (appearance_.isEditing)
        return TavloColor::surfaceCard();
    if (isPressed || appearance_.isActive)
        return TavloColor::surfaceWellStrong();
    if (isHovered_)
        return TavloColor::surfaceWell();
    // The hover colour at zero opacity, so moving between rest and hover changes opacity alone and
    // not the hue.
    return TavloColor::surfaceWell().opacity(0);
}

std::optional<TavloColorToken> ScopeTabButtonStyle::border() const
{
    if (appearance_.isDropTarget || appearance_.isEditing)
        return TavloColor::accent();
    if (appearance_.isRefusing && reduceMotion_)
        return TavloColor::statusProblem();
    return std::nullopt;
}

ui::View ScopeTabButtonStyle::makeBody(const ui::ButtonConfiguration& configuration) const
{
    ui::View body = configuration.label.background(ui::Capsule().fill(fill(configuration.isPressed)));
    if (const std::optional<TavloColorToken> line = border())
        body = body.overlay(ui::Capsule().strokeBorder(*line, borderWidth));
    // Half the height is the capsule's corner radius: 14 for a height of 28, 13 for 26. The
    // content shape limits hits to the capsule, leaving out the corners of its frame.
    return body.modifier(tavloIncreasedContrastBorder(height_ / 2)).contentShape(ui::Capsule());
}

} // namespace tavlo
