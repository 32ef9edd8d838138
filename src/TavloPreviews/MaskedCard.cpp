/*
 * Collects the card's lines in a vector, from the lock and title that every size has to the ending
 * and hint of regular cards, then stacks them over the hatch in the media frame. What the card
 * says of the secret comes from the descriptor's title and the summary's primary facet, not from
 * the clip's text. MaskedDetail shares maskedEnding, so a change there shows in both places.
 */
#include "TavloPreviews/MaskedCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloHatch.h"
#include "TavloDesign/TavloSymbolKind.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloPreviews/MediaBody.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

#include <vector>

namespace tavlo {

namespace {

constexpr double maskedLockSize = 22;
constexpr double maskedCompactLockSize = 14;
constexpr double maskedSpacing = 4;
constexpr double maskedSidePadding = 8;
constexpr double maskedHatchSpacing = 6;
constexpr double maskedHatchLineWidth = 1;

} // namespace

// The detail is appended as it stands, with nothing shortened here: a card number with the detail
// "4242" gives four bullets, a space and "4242".
std::optional<std::string> MaskedCard::maskedEnding(const std::optional<SecretDescription>& secret)
{
    // The optional is tested first, since the later tests read through it.
    if (!secret || (secret->kind != SecretDescription::Kind::creditCard && secret->kind != SecretDescription::Kind::iban) || !secret->detail
        || secret->detail->empty())
        return std::nullopt;
    return "\u2022\u2022\u2022\u2022 " + *secret->detail;
}

ui::View MaskedCard::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    std::vector<ui::View> lines{
        ui::Symbol(std::string(TavloSymbol::symbolName(TavloSymbol::Kind::sensitive)),
                   metrics.isCompact ? maskedCompactLockSize : maskedLockSize)
            .foregroundStyle(TavloColor::glyphSecondary().resolve(context)),
        ui::Text(descriptor.sensitiveTitle(locale))
            .modifier(tavloFont(TavloFont::cardTitle))
            .foregroundStyle(TavloColor::textPrimary().resolve(context))
            .lineLimit(1),
    };
    if (!metrics.isCompact) {
        // A clip without a primary facet passes no description on, and maskedEnding answers that
        // with none.
        const auto& facet = descriptor.summary().primaryFacet;
        if (auto ending = maskedEnding(facet ? SecretDescription::fromFacetValue(*facet) : std::nullopt)) {
            // Pinned left to right so the bullets stay before the detail in a right-to-left panel.
            lines.push_back(ui::Text(*ending)
                                .modifier(tavloFont(TavloFont::monoCard))
                                .foregroundStyle(TavloColor::textSecondary().resolve(context))
                                .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight));
        }
        lines.push_back(ui::Text(PreviewsStrings::sensitiveRevealHint(locale))
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textTertiary().resolve(context))
                            .lineLimit(1));
    }
    // The hatch comes first and so lies behind the lines. Only the lines are padded, which lets
    // the hatch run to the edges of the frame.
    return ui::ZStack({
                          TavloHatch{maskedHatchSpacing, maskedHatchLineWidth},
                          ui::VStack({.spacing = maskedSpacing}, std::move(lines))
                              .padding(ui::EdgeInsets{.leading = maskedSidePadding, .trailing = maskedSidePadding}),
                      })
        .modifier(MediaBody{metrics});
}

} // namespace tavlo
