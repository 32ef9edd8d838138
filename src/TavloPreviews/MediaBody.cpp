/*
 * Sizes, clips and outlines the content before padding it, so the inset stays outside the outline.
 */
#include "TavloPreviews/MediaBody.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"

#include "Platform/UI/Drawing/Shape.h"

#include <algorithm>

namespace tavlo {

ui::View MediaBody::body(ui::Context&, const ui::View& content) const
{
    const TavloLayout::Card& preset = metrics.preset();
    // With a width of 200 and an inset of 8 the content gets 184, and the padding brings it back
    // to 200.
    return content.frame(ui::FixedFrame{.width = std::max(0.0, metrics.size.width - 2 * preset.mediaInset), .height = metrics.size.height})
        .clipShape(ui::RoundedRectangle(preset.mediaRadius))
        .modifier(tavloBorder(TavloColor::lineCard(), preset.mediaRadius))
        .padding(ui::EdgeInsets{.leading = preset.mediaInset, .trailing = preset.mediaInset});
}

} // namespace tavlo
