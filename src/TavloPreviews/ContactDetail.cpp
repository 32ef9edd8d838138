/*
 * Builds the detail view of an e-mail address or a phone number, the descriptor's symbol deciding
 * which. The text on display is the clip's first line, while the links are made from the primary
 * facet's value, or from the first line when there is no facet. Views are collected in a vector in
 * the order they appear from top to bottom, and the buttons go into a row of their own that is
 * added last.
 */
#include "TavloPreviews/ContactDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/ClipContentLinks.h"
#include "TavloPreviews/DetailLinkButton.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/InitialsAvatar.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/Text/CountryName.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

namespace {

// The region's name in the locale; none when the number names no region the locale can name.
std::optional<std::string> regionName(std::string_view value, const Locale& locale)
{
    std::optional<std::string> code = phoneRegionCode(value);
    if (!code)
        return std::nullopt;
    std::string name = countryName(*code, locale);
    // The bare code coming back counts as no name, so the view leaves the line out and never shows
    // a code in its place.
    if (name.empty() || name == *code)
        return std::nullopt;
    return name;
}

} // namespace

// Brackets, spaces, hyphens and letters drop out: "+49 (30) 12-34" becomes "+49301234". Digits of
// other scripts are kept as they stand, not converted to Western ones, and a value without any
// digit or plus gives an empty string.
std::string ContactDetail::dialString(std::string_view value)
{
    std::string dialled;
    for (char32_t scalar : codePoints(value)) {
        if (scalar == U'+' || hasNumericType(scalar))
            appendUTF8(dialled, scalar);
    }
    return dialled;
}

ui::View ContactDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const TavloEnvironmentTraits traits(context);
    const bool isEmail = descriptor.symbol() == TavloSymbol::Kind::email;
    const std::string firstLine(descriptor.facts().firstLine());
    const std::optional<Facet>& facet = descriptor.summary().primaryFacet;
    // The facet's value can differ from the first line, so links must use this and not the text on
    // display.
    const std::string value = facet ? facet->value : firstLine;

    std::vector<ui::View> content;
    if (isEmail)
        content.push_back(InitialsAvatar{firstLine, avatarSize});
    ui::Font digits = TavloFont::bodyEmphasis.font(traits.textScale());
    digits.monospacedDigits = true;
    // The direction is fixed because addresses and numbers read left to right in every language;
    // in a right-to-left layout a leading plus could otherwise be drawn at the wrong end.
    content.push_back(ui::Text(firstLine)
                          .font(digits)
                          .modifier(tavloFont(TavloFont::bodyEmphasis))
                          .foregroundStyle(TavloColor::textPrimary())
                          .textSelection(true)
                          .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight));
    std::vector<ui::View> buttons;
    if (isEmail) {
        buttons.push_back(DetailLinkButton{PreviewsStrings::actionCompose(locale), "square.and.pencil", mailtoURL(value)});
    } else {
        // Added before the button row, which puts the region between the number and the buttons.
        if (std::optional<std::string> region = regionName(value, locale))
            content.push_back(ui::Text(*region).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()));
        const std::string dialled = dialString(value);
        buttons.push_back(DetailLinkButton{PreviewsStrings::actionCall(locale), "phone", "tel:" + dialled});
        buttons.push_back(DetailLinkButton{PreviewsStrings::actionMessage(locale), "message", "sms:" + dialled});
    }
    content.push_back(ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = buttonSpacing}, std::move(buttons)));
    // The unlimited maximum width lets the stack fill the width on offer, so its content is
    // centred in the whole well and not just within its widest row.
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = spacing}, std::move(content))
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
        .padding(ui::EdgeInsets{.top = topPadding})
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
