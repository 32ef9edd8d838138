/*
 * Builds one styled line of text and then picks its ink, adding a plate behind it only when the
 * environment asks for increased contrast.
 */
#include "TavloPreviews/SwatchLabel.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFontModifier.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

ui::View SwatchLabel::body(ui::Context& context) const
{
    const ui::View line = ui::View(ui::Text(text)).modifier(tavloFont(style)).lineLimit(1);
    if (!TavloEnvironmentTraits(context).isIncreasedContrast())
        return line.foregroundStyle(color);
    // Padding comes before the background so that the plate covers the margin as well as the text.
    return line.foregroundStyle(TavloColor::textPrimary())
        .padding(ui::EdgeInsets{.top = 4, .leading = 6, .bottom = 4, .trailing = 6})
        .background(ui::RoundedRectangle(plateRadius).fill(TavloColor::surfaceCard().opacity(plateOpacity)));
}

} // namespace tavlo
