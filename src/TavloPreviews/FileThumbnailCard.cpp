/*
 * Chooses between a cropped fill and an inset fit by the kind alone, and passes both through the
 * same media body.
 */
#include "TavloPreviews/FileThumbnailCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloPreviews/MediaBody.h"
#include "TavloPreviews/MediaPlaceholder.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/UI/Drawing/Shape.h"

#include <limits>

namespace tavlo {

ui::View FileThumbnailCard::body(ui::Context&) const
{
    const MediaPlaceholder placeholder{std::string(TavloSymbol::symbolName(kind))};
    if (kind != TavloSymbol::Kind::pdf)
        return ui::View(ThumbnailImage{descriptor.summary(), ThumbnailSize::card, ui::ImageSizing::fill, placeholder})
            .modifier(MediaBody{metrics});
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    // The order of modifiers matters: the shadow is applied to the picture before the padding
    // surrounds it, and the frame expands before the background is added, so the well colour
    // covers the whole area and not just the page.
    return ui::View(ThumbnailImage{descriptor.summary(), ThumbnailSize::card, ui::ImageSizing::fit, placeholder})
        .modifier(tavloShadow(TavloShadow::e1()))
        .padding(metrics.isCompact ? 4 : 8)
        .frame(ui::FrameLimits{.maxWidth = unlimited, .maxHeight = unlimited})
        .background(ui::Rectangle().fill(TavloColor::surfaceWell()))
        .modifier(MediaBody{metrics});
}

} // namespace tavlo
