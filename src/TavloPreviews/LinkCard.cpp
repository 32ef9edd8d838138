/*
 * Lays out a link as a tile beside its address, with the page title beneath when there is room.
 * The static helpers decide what text exists, and body decides what is shown, by the compactness
 * of the metrics. The address and the title get their writing direction separately.
 */
#include "TavloPreviews/LinkCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/LinkTile.h"
#include "TavloPreviews/ParagraphDirection.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/URL.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

std::optional<std::string> LinkCard::pathAndQuery(const std::optional<URL>& url)
{
    if (!url)
        return std::nullopt;
    std::string text(url->path());
    // The question mark is added here, so "/find" with the query "q=a" becomes "/find?q=a". A
    // query that is present but empty still leaves the mark at the end.
    if (const std::optional<std::string_view> query = url->query())
        text.append("?").append(*query);
    return text;
}

std::optional<std::string> LinkCard::pageTitle(const ClipDescriptor& descriptor)
{
    std::optional<std::string> title = descriptor.summary().title;
    // The window title is a fallback only for a clip with no title of its own, and only when its
    // detail is at hand.
    if (!title && descriptor.detail())
        title = descriptor.detail()->provenance.windowTitle;
    if (title && title->empty())
        return std::nullopt;
    return title;
}

ui::View LinkCard::body(ui::Context&) const
{
    // Serves both as the gap between the rows and as the padding above them, so the two change
    // together.
    const double spacing = metrics.isCompact ? 4 : 12;
    // Without a host the clip's first line takes its place, in the address and as the text from
    // which the tile is made.
    const std::string host = descriptor.host().value_or(std::string(descriptor.facts().firstLine()));
    // Shared by host and path. Cutting in the middle keeps both the beginning and the end of a
    // long address visible.
    const auto line = [](std::string text, const TavloTextStyle& style, const TavloColorToken& ink) {
        return ui::View(ui::Text(std::move(text)))
            .modifier(tavloFont(style))
            .foregroundStyle(ink)
            .lineLimit(1)
            .truncationMode(ui::TruncationMode::middle);
    };
    std::vector<ui::View> address{line(host, TavloFont::bodyEmphasis, TavloColor::textPrimary())};
    // More than one character is required, so an empty path or a bare "/" adds no second line,
    // while "/?q" does.
    if (const std::optional<std::string> path = pathAndQuery(descriptor.linkURL()); path && characterCount(*path) > 1)
        address.push_back(line(*path, TavloFont::meta, TavloColor::textSecondary()));

    std::vector<ui::View> rows{
        ui::HStack(ui::HStackLayout{.spacing = 12},
                   {LinkTile{descriptor.summary(), host, tileSize},
                    ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(address))
                        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)})};
    if (const std::optional<std::string> title = pageTitle(descriptor); title && !metrics.isCompact) {
        // The direction comes from the title's own text, because the left-to-right setting above
        // covers only the address.
        rows.push_back(ui::View(ui::Text(*title))
                           .modifier(tavloFont(TavloFont::cardBody))
                           .foregroundStyle(TavloColor::textPrimary())
                           .lineLimit(2)
                           .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(*title)}));
    }
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = spacing}, std::move(rows))
        .padding(ui::EdgeInsets{.top = spacing})
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
