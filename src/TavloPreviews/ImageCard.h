// The card of an image, screenshot or video: its thumbnail filling the media area, cropped at the
// edges, with the image placeholder meanwhile and when there is none.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct ImageCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    ui::View body(ui::Context& context) const;

    bool operator==(const ImageCard&) const = default;
};

} // namespace tavlo
