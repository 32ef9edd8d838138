/*
 * Draws a number in a capsule, formatted for the environment's locale and layered between a
 * card-coloured fill and an accent outline.
 */
#include "TavloDesign/TavloOrderBadge.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloStroke.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {
namespace {

constexpr double badgeHorizontalPadding = 2;
constexpr double minimumScale = 0.8;

} // namespace

ui::View TavloOrderBadge::body(ui::Context& context) const
{
    // Static, so the opaque token is derived once and shared by later calls.
    static const TavloColorToken face = TavloColor::surfaceCard().opaque();
    const std::string number = localizedInteger(position, context.environment(ui::env::locale));
    // The padding comes before the frame and so counts towards the minimum width: at a diameter of
    // 18, text up to 14 wide keeps the circle. No maximum width is set, which lets longer numbers
    // stretch it.
    return ui::Text(number)
        .modifier(tavloFont(TavloFont::counter))
        .foregroundStyle(TavloColor::textPrimary())
        .lineLimit(1)
        .minimumScaleFactor(minimumScale)
        .padding(ui::EdgeInsets{.leading = badgeHorizontalPadding, .trailing = badgeHorizontalPadding})
        .frame(ui::FrameLimits{.minWidth = diameter, .minHeight = diameter, .maxHeight = diameter})
        .background(ui::Capsule().fill(face))
        .overlay(ui::Capsule().strokeBorder(TavloColor::accent(), TavloStroke::accentInner().width))
        .accessibilityHidden();
}

} // namespace tavlo
