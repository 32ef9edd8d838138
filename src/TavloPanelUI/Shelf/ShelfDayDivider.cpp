/*
 * Draws the heading as a narrow column of hairline, turned label and hairline, sized from the card
 * height it is given. Its width has to equal ShelfLane::dividerWidth, the length the lane reserves
 * for it.
 */
#include "TavloPanelUI/Shelf/ShelfDayDivider.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

#include <limits>
#include <numbers>

namespace tavlo {

ui::View ShelfDayDivider::body(ui::Context& context) const
{
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    // Fixes the width alone; each use below sets its own height.
    const ui::View rule = ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.width = 1});
    // The order matters: the line takes its natural length, is turned, and then gets a fixed box,
    // so layout counts the box and not the length of the label.
    const ui::View text = ui::Text(label)
                              .modifier(tavloFont(TavloFont::sectionHeader))
                              .foregroundStyle(TavloColor::textSecondary())
                              .lineLimit(1)
                              .fixedSize()
                              .rotationEffect((rightToLeft ? 1 : -1) * std::numbers::pi / 2)
                              .frame(ui::FixedFrame{.width = width, .height = 0.62 * cardHeight});
    // The inner frame bounds the drawn column, the outer one gives the divider a card's full
    // height. Because the children are ignored for accessibility, the label has to be set again on
    // the whole.
    return ui::VStack(ui::VStackLayout{.spacing = 6},
                      {rule.frame(ui::FixedFrame{.height = 0.12 * cardHeight}), text,
                       rule.frame(ui::FrameLimits{.maxHeight = std::numeric_limits<double>::infinity()})})
        .frame(ui::FixedFrame{.width = width, .height = 0.7 * cardHeight})
        .frame(ui::FixedFrame{.height = cardHeight})
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(label)
        .accessibilityAddTraits(ui::AccessibilityTraits::header)
        .testTag("shelf.day");
}

} // namespace tavlo
