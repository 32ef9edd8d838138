/*
 * Builds the page from two stacked parts, a month band and a day area, both written by
 * cardDateText from the same date and locale. Each part stretches to the full width and paints its
 * own background, and the outer stack then sets the size, rounds the corners and adds the outline.
 */
#include "TavloPreviews/CalendarLeaf.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardDateText.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

ui::View CalendarLeaf::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    const ui::View band = ui::View(ui::Text(cardDateText(date, "MMM", locale)))
                              .modifier(tavloFont(TavloFont::controlEmphasis))
                              .foregroundStyle(TavloColor::statusProblemInk())
                              .frame(ui::FrameLimits{.maxWidth = unlimited, .minHeight = bandHeight, .maxHeight = bandHeight})
                              .background(ui::Rectangle().fill(TavloColor::surfaceCard()));
    const ui::View day = ui::VStack(ui::VStackLayout{.spacing = 0},
                                    {ui::View(ui::Text(cardDateText(date, "d", locale)))
                                         .modifier(tavloFont(TavloFont::dateDay))
                                         .foregroundStyle(TavloColor::textPrimary()),
                                     ui::View(ui::Text(cardDateText(date, "EEEE", locale)))
                                         .modifier(tavloFont(TavloFont::meta))
                                         .foregroundStyle(TavloColor::textSecondary())
                                         .lineLimit(1)
                                         .minimumScaleFactor(weekdayShrink)})
                             .frame(ui::FrameLimits{.maxWidth = unlimited, .maxHeight = unlimited})
                             .background(ui::Rectangle().fill(TavloColor::surfaceWell()));
    // The order matters: the size is fixed before the clip, so the corners are those of the whole
    // page, and the border comes after it with the same radius, so it follows the rounded edge and
    // isn't cut by the clip.
    return ui::VStack(ui::VStackLayout{.spacing = 0}, {band, day})
        .frame(ui::FixedFrame{.width = size.width, .height = size.height})
        .clipShape(ui::RoundedRectangle(cornerRadius))
        .modifier(tavloBorder(TavloColor::lineCard(), cornerRadius));
}

} // namespace tavlo
