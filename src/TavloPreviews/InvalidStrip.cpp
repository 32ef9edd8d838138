/*
 * Builds the strip as one row of symbol, message and spacer, then pads it, fixes its height and
 * paints the tint behind it. The message is worded in the environment's locale, and the colours
 * are resolved against the same context.
 */
#include "TavloPreviews/InvalidStrip.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

constexpr double stripRadius = 6;
// Applied at the leading and trailing edges only; the room above and below comes from the fixed
// height.
constexpr double stripInset = 6;
constexpr double stripSpacing = 4;
constexpr double stripSymbolSize = 10;

} // namespace

ui::View InvalidStrip::body(ui::Context& context) const
{
    // The spacer takes the width left over, which keeps the sign and message at the leading edge.
    // The background comes after the padding and frame, so the tint covers the insets and the full
    // height.
    return ui::HStack({.spacing = stripSpacing},
                      {
                          ui::Symbol(std::string(TavloSymbol::warning), stripSymbolSize, ui::Font::Weight::semibold)
                              .foregroundStyle(TavloColor::statusProblemInk().resolve(context)),
                          ui::Text(PreviewsStrings::jsonInvalidAtLine(line, context.environment(ui::env::locale)))
                              .modifier(tavloFont(TavloFont::meta))
                              .foregroundStyle(TavloColor::textPrimary().resolve(context))
                              .lineLimit(1),
                          ui::Spacer(0),
                      })
        .padding(ui::EdgeInsets{.leading = stripInset, .trailing = stripInset})
        .frame(ui::FixedFrame{.height = height})
        .background(
            ui::RoundedRectangle(stripRadius).fill(TavloColor::statusProblem().opacity(TavloColor::bannerTintOpacity).resolve(context)));
}

} // namespace tavlo
