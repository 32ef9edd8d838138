// The frame of a card's media (an image, a file thumbnail, a swatch): the content framed, centred,
// to the card width less the preset's media inset on either side (never below 0) by the body
// height, clipped to the preset's media radius with continuous corners, outlined in the card line
// colour at the hairline, and padded by the inset at the leading and trailing edges. The preset is
// the compact one for compact metrics, else the density's own.
#pragma once

#include "TavloPreviews/CardMetrics.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct MediaBody {
    CardMetrics metrics;

    ui::View body(ui::Context& context, const ui::View& content) const;

    bool operator==(const MediaBody&) const = default;
};

} // namespace tavlo
