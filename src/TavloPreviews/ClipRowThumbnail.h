// The small square picture of a clip's row in the panel's list and the menu: an image clip's
// thumbnail, a file's thumbnail or else its file-type icon (greyed at 55 % when the file is gone),
// a link's thumbnail shrunk to the central 16 points on the card surface, or a colour swatch over a
// checkerboard when translucent. Rounded by 5 points up to 20 points wide and 7 above, outlined at
// the hairline, hidden from accessibility.
//
// `hasThumbnail` says which clips get one at all: nothing masked or one-time, images, files and
// colours always, links only with a stored thumbnail.
#pragma once

#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"

#include "Platform/UI/View.h"

#include <cstdint>
#include <optional>

namespace tavlo {

struct ClipRowThumbnail {
    ClipSummary summary;
    std::optional<ClipDetail> detail;
    double size = 0;

    // Edges beyond this (or not a number) are taken as this (or 0): the icon is asked at twice the
    // edge in whole pixels, which must stay a small integer.
    static constexpr double largestSide = 16384;

    static bool hasThumbnail(const ClipSummary& summary);
    // The edge actually drawn, and the pixels a file-type icon is asked at for it.
    static double side(double size);
    static std::int64_t iconPixels(double size);

    ui::View body(ui::Context& context) const;

    bool operator==(const ClipRowThumbnail&) const = default;
};

} // namespace tavlo
