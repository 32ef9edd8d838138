/*
 * Cuts a screen's visible frame down to what lies below its top inset.
 */
#include "TavloWindowing/ScreenGeometry.h"

#include "TavloWindowing/RectMath.h"

#include <algorithm>

namespace tavlo {

ui::Rect ScreenGeometry::usableFrame() const
{
    double top = topSafeAreaInset >= 0 ? frame.maxY() - topSafeAreaInset : frame.maxY();
    // The lower edge wins: frame top 900, inset 30 and visible top 880 give 870.
    top = std::min(top, visibleFrame.maxY());
    return rects::make(visibleFrame.minX(), visibleFrame.minY(), visibleFrame.width(), std::max(0.0, top - visibleFrame.minY()));
}

} // namespace tavlo
