/*
 * Builds a centred column over the hatch, one optional line at a time, and puts it in a media
 * well. The clip's own title decides how the description under it looks, so that one line leads in
 * either case. The ending goes through MaskedCard::maskedEnding, which keeps the rule for what may
 * be shown in one place.
 */
#include "TavloPreviews/MaskedDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloHatch.h"
#include "TavloDesign/TavloSymbolKind.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloPreviews/MaskedCard.h"
#include "TavloPreviews/MediaWell.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {

namespace {

constexpr double maskedDetailLockSize = 22;
constexpr double maskedDetailSpacing = 8;
constexpr double maskedDetailPadding = 16;
constexpr double maskedDetailHatchSpacing = 6;
constexpr double maskedDetailHatchLineWidth = 1;

} // namespace

ui::View MaskedDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    // Kept in a local because it decides both whether the title line exists and how the
    // description is styled.
    const std::optional<std::string> title = descriptor.customTitle();
    std::vector<ui::View> lines{
        ui::Symbol(std::string(TavloSymbol::symbolName(TavloSymbol::Kind::sensitive)), maskedDetailLockSize)
            .foregroundStyle(TavloColor::glyphSecondary().resolve(context)),
    };
    if (title) {
        lines.push_back(ui::Text(*title)
                            .modifier(tavloFont(TavloFont::bodyEmphasis))
                            .foregroundStyle(TavloColor::textPrimary().resolve(context))
                            .multilineTextAlignment(ui::TextAlignment::center));
    }
    // Under a custom title the description steps down to the body font and secondary colour;
    // without one it takes the emphasised font and primary colour the title would have had.
    lines.push_back(ui::Text(descriptor.sensitiveTitle(locale))
                        .modifier(tavloFont(title ? TavloFont::body : TavloFont::bodyEmphasis))
                        .foregroundStyle((title ? TavloColor::textSecondary() : TavloColor::textPrimary()).resolve(context))
                        .multilineTextAlignment(ui::TextAlignment::center));
    const auto& facet = descriptor.summary().primaryFacet;
    // No facet, another kind of secret or an empty detail all come back as none, and the line is
    // left out.
    if (auto ending = MaskedCard::maskedEnding(facet ? SecretDescription::fromFacetValue(*facet) : std::nullopt)) {
        lines.push_back(
            ui::Text(*ending).modifier(tavloFont(TavloFont::mono)).foregroundStyle(TavloColor::textSecondary().resolve(context)));
    }
    // Added for every clip, and without the card's limit of one line, so a long translation can
    // wrap.
    lines.push_back(ui::Text(PreviewsStrings::sensitiveRevealHint(locale))
                        .modifier(tavloFont(TavloFont::meta))
                        .foregroundStyle(TavloColor::textTertiary().resolve(context)));
    // The padding belongs to the column alone, so the hatch behind it still reaches the edges of
    // the well.
    return ui::ZStack({
                          TavloHatch{maskedDetailHatchSpacing, maskedDetailHatchLineWidth},
                          ui::VStack({.spacing = maskedDetailSpacing}, std::move(lines)).padding(maskedDetailPadding),
                      })
        .modifier(MediaWell{});
}

} // namespace tavlo
