/*
 * The body stacks a few cards from back to front, lays the count over the stack's corner and puts
 * the optional text badge below, all inside one padding. size() computes the outer dimensions from
 * the same constants without laying anything out, so a change to the arrangement in body() must be
 * repeated there.
 */
#include "TavloPanelUI/Drag/ClipDragPreview.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloPreviews/ClipPreview.h"

#include <algorithm>
#include <numbers>

namespace tavlo {
namespace {

constexpr double outerPadding = 12;
constexpr double partSpacing = 8;
constexpr double countHeight = 16;
constexpr double countShift = 8;
constexpr double badgeHeight = 20;
constexpr double badgePadding = 8;

} // namespace

// Works for up to three cards: with three, indices 0, 1 and 2 give −4, 0 and 4 degrees. The cast
// comes before the subtraction because index 0 minus 1 would wrap around as an unsigned number.
double ClipDragPreview::tilt(std::size_t index, std::size_t shown)
{
    if (shown < 2)
        return 0;
    if (shown == 2)
        return index == 0 ? -tiltDegrees : tiltDegrees;
    return (static_cast<double>(index) - 1) * tiltDegrees;
}

ui::Size ClipDragPreview::size() const
{
    // Without a badge the result is 192 × 136 (168 + 24 by 112 + 24); a badge adds 8 + 20, making
    // the height 164. Card offsets and tilts are not counted and have to fit in the padding: the
    // third card is shifted by 12, the full padding.
    const double height = cardHeight + (badge ? partSpacing + badgeHeight : 0);
    return {cardWidth + 2 * outerPadding, height + 2 * outerPadding};
}

ui::View ClipDragPreview::body(ui::Context&) const
{
    const std::size_t shown = std::min(clips.size(), shownClips);
    std::vector<ui::View> cards;
    // The first card is drawn last, on top.
    for (std::size_t index = shown; index-- > 0;) {
        const ClipSummary& clip = clips[index];
        const auto detail = details.find(clip.id);
        const double step = cardStep * static_cast<double>(index);
        // The order of the modifiers matters: clipping after the shadow would cut the shadow off,
        // and the offset follows the rotation so that the step runs along the untilted axes.
        cards.push_back(ui::View(ClipPreview{.summary = clip,
                                             .detail = detail == details.end() ? std::nullopt : std::optional<ClipDetail>(detail->second),
                                             .style = PreviewStyle::card})
                            .frame(ui::FixedFrame{.width = cardWidth, .height = cardHeight})
                            .clipShape(ui::RoundedRectangle(cardRadius))
                            .modifier(tavloCardSurface(cardRadius, false))
                            .modifier(tavloShadow(TavloShadow::e3()))
                            .rotationEffect(tilt(index, shown) * std::numbers::pi / 180)
                            .offset(step, step)
                            .testTag("drag.card." + std::to_string(index)));
    }
    // The fixed frame keeps the stack at one card's size, so the count badge is placed by that box
    // and not by the shifted cards.
    ui::View stack = ui::ZStack(std::move(cards)).frame(ui::FixedFrame{.width = cardWidth, .height = cardHeight});
    if (clips.size() >= 2)
        stack = stack.overlay(ui::View(TavloSignalBadge{static_cast<std::int64_t>(clips.size()), countHeight})
                                  .offset(countShift, -countShift)
                                  .testTag("drag.count"),
                              ui::Alignment::topTrailing);
    std::vector<ui::View> parts{stack};
    if (badge)
        parts.push_back(ui::Text(*badge)
                            .modifier(tavloFont(TavloFont::control))
                            .foregroundStyle(TavloColor::textPrimary())
                            .padding(ui::EdgeInsets{.leading = badgePadding, .trailing = badgePadding})
                            .frame(ui::FixedFrame{.height = badgeHeight})
                            .background(ui::Capsule().fill(TavloColor::surfaceRaised()))
                            .testTag("drag.badge"));
    return ui::VStack(ui::VStackLayout{.spacing = partSpacing}, std::move(parts)).padding(outerPadding);
}

} // namespace tavlo
