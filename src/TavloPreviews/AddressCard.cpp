#include "TavloPreviews/AddressCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/DescriptorTextPieces.h"
#include "TavloPreviews/ParagraphDirection.h"

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace tavlo {

std::vector<std::string> AddressCard::lines(std::string_view text)
{
    std::vector<std::string> result;
    for (std::string_view line : descriptorText::nonBlankLines(text))
        result.emplace_back(line);
    if (result.size() >= 2)
        return result;
    result.clear();
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        part.remove_prefix(std::min(part.size(), part.find_first_not_of(" \t")));
        part = part.substr(0, part.find_last_not_of(" \t") + 1);
        if (!part.empty())
            result.emplace_back(part);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return result;
}

ui::View AddressCard::body(ui::Context&) const
{
    const bool compact = metrics.isCompact;
    std::vector<ui::View> rows;
    if (!compact) {
        rows.push_back(ui::Symbol(std::string(TavloSymbol::symbolName(TavloSymbol::Kind::address)), 20)
                           .foregroundStyle(TavloTypeColor::indigo().ink)
                           .frame(ui::FixedFrame{.height = 28, .alignment = ui::Alignment::top})
                           .accessibilityHidden());
    }
    const std::vector<std::string> all = lines(descriptor.facts().display);
    const std::size_t shown = std::min<std::size_t>(all.size(), compact ? 3 : 5);
    for (std::size_t index = 0; index < shown; ++index) {
        const TavloTextStyle& style = index == 0 ? TavloFont::cardTitle : compact ? TavloFont::compactBody : TavloFont::cardBody;
        rows.push_back(ui::View(ui::Text(all[index])).modifier(tavloFont(style)).foregroundStyle(TavloColor::textPrimary()).lineLimit(1));
    }
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))
        .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(descriptor.facts().display)})
        .padding(ui::EdgeInsets{.top = compact ? 0.0 : 12.0})
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
