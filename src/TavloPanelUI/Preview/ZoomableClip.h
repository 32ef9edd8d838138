// Which clips the panel shows as a zoomable picture: images that are not sensitive in any way.
#pragma once

#include "TavloDomain/ClipSummary.h"

namespace tavlo {

inline bool isZoomableImage(const ClipSummary& summary)
{
    return summary.kind == ContentKind::image && summary.sensitivity == Sensitivity::none;
}

} // namespace tavlo
