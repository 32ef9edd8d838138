#include "TavloPreviews/CardFrame.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

ui::View CardFrame::body(ui::Context&, const ui::View& content) const
{
    const double inset = metrics.preset().textInset;
    const double width = metrics.size.width - 2 * inset;
    // A width that is not a number is no room at all, like a negative one.
    const double shownWidth = std::isnan(width) ? 0 : std::max(width, 0.0);
    return content.frame(ui::FixedFrame{.width = shownWidth, .height = metrics.size.height, .alignment = alignment})
        .padding(ui::EdgeInsets{.leading = inset, .trailing = inset})
        .clipped();
}

} // namespace tavlo
