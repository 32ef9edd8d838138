/*
 * Draws a one-line capsule label whose text follows the locale of the view tree it sits in.
 */
#include "TavloPanelUI/Clips/SampleBadge.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {

ui::View SampleBadge::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // Padding and height are set before the background, so the capsule takes in both: text 30
    // points wide gives a capsule 42 wide and 14 high.
    return ui::Text(PanelUIStrings::badgeSample(locale))
        .modifier(tavloFont(TavloFont::meta))
        .foregroundStyle(TavloColor::textSecondary())
        .lineLimit(1)
        .fixedSize()
        .padding(ui::EdgeInsets{.leading = sidePadding, .trailing = sidePadding})
        .frame(ui::FixedFrame{.height = height})
        .background(ui::Capsule().fill(TavloColor::surfaceWellStrong()))
        .accessibilityHidden();
}

} // namespace tavlo
