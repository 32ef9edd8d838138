/*
 * Builds the large preview of a link as a column of blocks inside a padded well. The title, the
 * link line and the subtitle are always there, while the image is added only for a clip with a
 * thumbnail key. linkLine does the one piece of text work, splitting the link around its host so
 * that the host can stand out.
 */
#include "TavloPreviews/LinkDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/LinkTile.h"
#include "TavloPreviews/PreviewNow.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/Text/Locale.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

ui::AttributedText LinkDetail::linkLine(std::string_view firstLine, std::string_view host, TavloTextScale scale)
{
    ui::AttributedText line;
    // Searching for an empty string would succeed at position 0, so an empty host is treated as
    // not found and the line stays plain.
    const std::size_t found = host.empty() ? std::string_view::npos : firstLine.find(host);
    if (found == std::string_view::npos) {
        line.append(firstLine);
        return line;
    }
    // A copy of the monospaced font at the caller's scale, with only the weight changed, so the
    // host keeps the size of the text around it.
    ui::Font semibold = TavloFont::mono.font(scale);
    semibold.weight = ui::Font::Weight::semibold;
    // The three pieces together give back the whole line: in "see a.b/c" the host "a.b" is found
    // at 4, so they are "see ", "a.b" and "/c" from 7 on. When the host ends the line, the last
    // piece is empty.
    line.append(firstLine.substr(0, found));
    line.append(firstLine.substr(found, host.size()), {.font = semibold});
    line.append(firstLine.substr(found + host.size()));
    return line;
}

ui::View LinkDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    // Needed for the text scale: linkLine sets a concrete font on the host, so it has to be given
    // the scale itself.
    const TavloEnvironmentTraits traits(context);
    // Without a host this is empty, so the link line has no emphasis and the tile's monogram falls
    // back to a question mark.
    const std::string host = descriptor.host().value_or(std::string());
    std::vector<ui::View> blocks{
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = spacing},
                   {
                       LinkTile{descriptor.summary(), host, tileSize},
                       ui::Text(descriptor.title(locale))
                           .modifier(tavloFont(TavloFont::bodyEmphasis))
                           .foregroundStyle(TavloColor::textPrimary())
                           .lineLimit(2),
                   }),
        ui::Text(linkLine(descriptor.facts().firstLine(), host, traits.textScale()))
            .modifier(tavloFont(TavloFont::mono))
            .foregroundStyle(TavloColor::textPrimary())
            .textSelection(true)
            .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight),
        ui::Text(descriptor.subtitle(locale, previewNow(context)))
            .modifier(tavloFont(TavloFont::meta))
            .foregroundStyle(TavloColor::textSecondary()),
    };
    if (descriptor.summary().thumbnailKey) {
        // The empty view is the placeholder, so nothing is drawn in the image's stead. The width
        // may grow to what is offered; the height stops at imageMaxHeight.
        blocks.push_back(ui::View(ThumbnailImage{descriptor.summary(), ThumbnailSize::preview, ui::ImageSizing::fit, ui::View()})
                             .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .maxHeight = imageMaxHeight})
                             .clipShape(ui::RoundedRectangle(imageCornerRadius))
                             .testTag("LinkDetail.image"));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing}, std::move(blocks))
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
