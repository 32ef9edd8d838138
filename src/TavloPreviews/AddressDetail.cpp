#include "TavloPreviews/AddressDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/AddressCard.h"
#include "TavloPreviews/DetailLinkButton.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/ParagraphDirection.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/Text/Locale.h"
#include "Platform/Text/PercentEncoding.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <cstring>

namespace tavlo {
namespace {

// A query's characters less the ones that would end or split the value.
bool keepsInQueryValue(unsigned char byte)
{
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-'
        || byte == '.' || byte == '_' || byte == '~';
    return unreserved || (byte != 0 && std::strchr("!$'()*,;:@/?", byte) != nullptr);
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += ", ";
        text += line;
    }
    return text;
}

} // namespace

std::string AddressDetail::mapsURL(std::string_view address)
{
    return "geo:0,0?q=" + percentEncoded(address, keepsInQueryValue);
}

ui::View AddressDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const std::vector<std::string> lines = AddressCard::lines(descriptor.facts().display);
    std::vector<ui::View> texts;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        texts.push_back(ui::Text(lines[index])
                            .modifier(tavloFont(index == 0 ? TavloFont::bodyEmphasis : TavloFont::body))
                            .foregroundStyle(TavloColor::textPrimary())
                            .textSelection(true));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing},
                      {
                          ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(texts))
                              .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(descriptor.facts().display)}),
                          DetailLinkButton{PreviewsStrings::actionShowInMaps(locale), "map", mapsURL(joined(lines))},
                      })
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
