/*
 * Stacks an icon area, a title and, on cards that are not compact, a meta row, then hands the
 * column to the shared card frame. The number of file references picks the icon: below two it is a
 * thumbnail with a file-type icon behind it, otherwise a fan. The descriptor's symbol alone
 * decides whether the file counts as missing, and that flag then steers the icon's greying, both
 * inks and the meta wording.
 */
#include "TavloPreviews/FileCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloPreviews/CachedIcon.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/DescriptorTextPieces.h"
#include "TavloPreviews/FannedIcons.h"
#include "TavloPreviews/PreviewNow.h"
#include "TavloPreviews/PreviewsStrings.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <cstdint>
#include <limits>

namespace tavlo {

ui::View FileCard::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const bool compact = metrics.isCompact;
    const bool missing = descriptor.symbol() == TavloSymbol::Kind::missingFile;
    // A descriptor without detail yields an empty list, which takes the single-icon branch below.
    const std::vector<FileReference> files = descriptor.detail() ? descriptor.detail()->fileReferences : std::vector<FileReference>{};

    ui::View icon;
    if (files.size() < 2) {
        const double side = compact ? 32 : 64;
        // The key asks for twice the side, so 64 on a compact card and 128 on others, while the
        // icon is still laid out at `side`.
        const auto key =
            ClipPreviewCache::IconKey::fileType(descriptorText::pathExtension(descriptor.fileName()), static_cast<std::int64_t>(2 * side));
        icon = ui::View(ThumbnailImage{descriptor.summary(), ThumbnailSize::card, ui::ImageSizing::fit, CachedIcon{key, side}})
                   .modifier(tavloShadow(TavloShadow::e1()));
    } else {
        // At least two files exist here, and the minimum keeps the end iterator inside the list:
        // two files give two icons, seven give three.
        icon = FannedIcons{std::vector<FileReference>(files.begin(), files.begin() + std::min<std::size_t>(files.size(), 3)),
                           compact ? 32.0 : 56.0};
    }
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    icon = icon.frame(ui::FrameLimits{.maxWidth = unlimited, .maxHeight = unlimited});
    // Applied to the icon before it joins the rows, so the text keeps full opacity and shows the
    // state through its ink instead.
    if (missing)
        icon = icon.saturation(0).opacity(missingOpacity);

    std::vector<ui::View> rows{
        icon,
        ui::View(ui::Text(descriptor.title(locale)))
            .modifier(tavloFont(TavloFont::cardTitle))
            .foregroundStyle(missing ? TavloColor::textSecondary() : TavloColor::textPrimary())
            .lineLimit(compact ? 1 : 2)
            .truncationMode(ui::TruncationMode::middle)
            .multilineTextAlignment(ui::TextAlignment::center),
    };
    if (!compact) {
        // The missing notice takes the place of the meta line. Without either, an empty text is
        // still added as the row.
        const std::string meta =
            missing ? PreviewsStrings::fileMissing(locale) : descriptor.metaLine(locale, previewNow(context)).value_or("");
        rows.push_back(ui::View(ui::Text(meta))
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(missing ? TavloColor::statusProblemInk() : TavloColor::textSecondary())
                           .lineLimit(1));
    }
    return ui::VStack(ui::VStackLayout{.spacing = 4}, std::move(rows))
        .padding(ui::EdgeInsets{.top = 4, .bottom = 4})
        .modifier(cardFrame(metrics, ui::Alignment::center));
}

} // namespace tavlo
