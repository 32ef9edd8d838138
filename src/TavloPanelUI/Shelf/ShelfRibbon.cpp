#include "TavloPanelUI/Shelf/ShelfRibbon.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloDesign/TavloColor.h"

#include <algorithm>
#include <limits>

namespace tavlo {

std::optional<ShelfRibbon::Thumb> ShelfRibbon::thumb(const ShelfLane::ScrollState& state, double width)
{
    const double fraction = state.content > 0 ? state.container / state.content : 1;
    if (fraction >= 1)
        return std::nullopt;
    const double thumbWidth = std::max(fraction * width, minimumThumb);
    const double range = state.content - state.container;
    const double progress = range > 0 ? std::clamp(state.offset / range, 0.0, 1.0) : 0;
    return Thumb{progress * (width - thumbWidth), thumbWidth};
}

ui::View ShelfRibbon::body(ui::Context&) const
{
    const ShelfLane::ScrollState shown = state;
    return ui::View(ui::GeometryReader([shown](ui::Size size) {
               std::vector<ui::View> layers{ui::Capsule().fill(TavloColor::lineHairline())};
               if (const std::optional<Thumb> placed = thumb(shown, size.width))
                   layers.push_back(ui::Capsule()
                                        .fill(TavloColor::textTertiary())
                                        .frame(ui::FixedFrame{.width = placed->width, .height = height})
                                        .offset(placed->x, 0)
                                        .testTag("shelf.ribbon.thumb"));
               return ui::ZStack(ui::Alignment::leading, std::move(layers));
           }))
        .frame(ui::FixedFrame{.height = height})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
        .accessibilityHidden(true)
        .testTag("shelf.ribbon");
}

} // namespace tavlo
