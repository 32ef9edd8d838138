/*
 * Centres an avatar and an address in a card frame, with `metrics.isCompact` choosing sizes, line
 * limit and alignment. The same address string feeds both the avatar and the text, so the two
 * cannot disagree.
 */
#include "TavloPreviews/EmailCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/InitialsAvatar.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

ui::View EmailCard::body(ui::Context&) const
{
    const std::optional<Facet>& facet = descriptor.summary().primaryFacet;
    // The first line stands in when the summary has no primary facet.
    const std::string address = facet ? facet->value : std::string(descriptor.facts().firstLine());
    const bool compact = metrics.isCompact;
    // On regular cards the avatar's centre sits 36 points down.
    const double topPadding = compact ? 0 : 36 - 44.0 / 2;
    return ui::VStack(ui::VStackLayout{.spacing = 8},
                      {InitialsAvatar{address, compact ? 32.0 : 44.0},
                       ui::View(ui::Text(address))
                           .modifier(tavloFont(TavloFont::body))
                           .foregroundStyle(TavloColor::textPrimary())
                           .lineLimit(compact ? 1 : 2)
                           .truncationMode(ui::TruncationMode::middle)
                           .multilineTextAlignment(ui::TextAlignment::center)
                           .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)})
        .padding(ui::EdgeInsets{.top = topPadding})
        .modifier(cardFrame(metrics, compact ? ui::Alignment::center : ui::Alignment::top));
}

} // namespace tavlo
