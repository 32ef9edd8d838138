// The card of a file shown by its thumbnail: a PDF's page inset on the well with a shadow, never
// cropped; an image's or a video's picture filling the media area, cropped. The placeholder shows
// the symbol of the thumbnail's kind.
#pragma once

#include "TavloDesign/TavloSymbolKind.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct FileThumbnailCard {
    ClipDescriptor descriptor;
    TavloSymbol::Kind kind;
    CardMetrics metrics;

    ui::View body(ui::Context& context) const;

    bool operator==(const FileThumbnailCard&) const = default;
};

} // namespace tavlo
