/*
 * Draws a token's expiry as a short row on a capsule, with `isExpired` choosing the symbol, the
 * text and the fill together. The view compares no dates: the caller decides whether the expiry
 * has passed and supplies the wording in `relative`.
 */
#include "TavloPreviews/ExpiryCapsule.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

ui::View ExpiryCapsule::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    std::vector<ui::View> parts;
    // The sign goes in first so that it leads the text; without it the row holds the text alone
    // and gets no spacing.
    if (isExpired)
        parts.push_back(
            ui::Symbol(std::string(TavloSymbol::warning), 10, ui::Font::Weight::semibold).foregroundStyle(TavloColor::statusProblemInk()));
    // `relative` is read only while the token is still valid, so its content does not matter once
    // expired.
    parts.push_back(ui::View(ui::Text(isExpired ? PreviewsStrings::jwtExpired(locale) : PreviewsStrings::jwtExpires(relative, locale)))
                        .modifier(tavloFont(TavloFont::meta))
                        .foregroundStyle(TavloColor::textPrimary())
                        .lineLimit(1));
    const TavloColorToken fill =
        isExpired ? TavloColor::statusProblem().opacity(TavloColor::bannerTintOpacity) : TavloColor::surfaceWellStrong();
    // Padding and height are set before the background, so the capsule fills the whole padded area
    // and not just the text.
    return ui::HStack(ui::HStackLayout{.spacing = 4}, std::move(parts))
        .padding(ui::EdgeInsets{.leading = 6, .trailing = 6})
        .frame(ui::FixedFrame{.height = height})
        .background(ui::Capsule().fill(fill));
}

} // namespace tavlo
