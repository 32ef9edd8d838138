/*
 * Builds a centred stack of the clip's first line and, when one can be found, a country name, then
 * puts it in the shared card frame. The name takes three steps: a number, the region of its
 * calling code, and that region's name in the locale. A miss at any step just leaves the second
 * line out.
 */
#include "TavloPreviews/PhoneCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/PresentationTexts.h"

#include "Platform/Text/CountryName.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

std::optional<std::string> PhoneCard::country(const ClipDescriptor& descriptor, const Locale& locale)
{
    const std::optional<Facet>& facet = descriptor.summary().primaryFacet;
    const std::optional<std::string> region = phoneRegionCode(facet ? std::string_view(facet->value) : descriptor.facts().firstLine());
    if (!region)
        return std::nullopt;
    std::string name = countryName(*region, locale);
    // A bare code such as "PT" is no name to show, so a result equal to the region counts as none.
    if (name.empty() || name == *region)
        return std::nullopt;
    return name;
}

ui::View PhoneCard::body(ui::Context& context) const
{
    TavloTextStyle numberStyle = metrics.isCompact ? TavloFont::bodyEmphasis : TavloFont::shortText;
    // Set on a local copy, so the shared style stays as it is.
    numberStyle.isTabular = true;
    // Without the fixed direction, a right-to-left layout could move the leading "+" to the other
    // end.
    std::vector<ui::View> lines{ui::View(ui::Text(std::string(descriptor.facts().firstLine())))
                                    .modifier(tavloFont(numberStyle))
                                    .foregroundStyle(TavloColor::textPrimary())
                                    .lineLimit(2)
                                    .multilineTextAlignment(ui::TextAlignment::center)
                                    .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)};
    if (std::optional<std::string> name = country(descriptor, context.environment(ui::env::locale)))
        lines.push_back(ui::View(ui::Text(std::move(*name)))
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textSecondary())
                            .lineLimit(1));
    return ui::VStack(ui::VStackLayout{.spacing = 4}, std::move(lines)).modifier(cardFrame(metrics, ui::Alignment::center));
}

} // namespace tavlo
