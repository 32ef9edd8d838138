/*
 * Lays a clear drag layer behind the content and draws the band above it. Each drag step stores
 * the rectangle and the clips it spans in view state, from which the next evaluation draws the
 * band, and passes the clips to the controller when they differ from the last ones. The end of the
 * drag clears the state and moves focus to the query.
 */
#include "TavloPanelUI/Shelf/ShelfMarquee.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/State.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Controller/PanelController.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavlo {
namespace {

// The default value means that no drag is under way.
struct MarqueeState {
    std::optional<ui::Rect> rect;
    // What the band last passed to the controller.
    std::vector<ClipID> selected;
    bool operator==(const MarqueeState&) const = default;
};

} // namespace

ui::Rect ShelfMarquee::band(ui::Point start, ui::Point current)
{
    // Works for a drag in any direction: from (120, 80) to (40, 100) gives the origin (40, 80) and
    // the size 80 by 20.
    return {{std::min(start.x, current.x), std::min(start.y, current.y)}, {std::abs(current.x - start.x), std::abs(current.y - start.y)}};
}

ui::View ShelfMarquee::body(ui::Context& context, const ui::View& content) const
{
    // Asked for before the early return, so every evaluation asks for it, enabled or not.
    const ui::State<MarqueeState> state = context.state(MarqueeState{});
    if (!isEnabled)
        return content;
    // The gesture closures hold the controller weakly and lock it at each use; once it is gone the
    // band still draws but selects nothing.
    const std::weak_ptr<PanelController> weak = controller;
    const auto spanning = clipsSpanning;
    const ui::View layer = ui::Rectangle()
                               .fill(ui::Color{0, 0, 0, 0})
                               .contentShape(ui::Rectangle())
                               .modifier(ui::DragGesture{
                                   .minimumDistance = minimumDistance,
                                   .changed =
                                       [state, weak, spanning](const ui::DragValue& value) {
                                           MarqueeState next = state.get();
                                           next.rect = band(value.start, value.location);
                                           // Only the horizontal extent selects; the height of the
                                           // band is just drawn.
                                           const std::vector<ClipID> hit =
                                               spanning ? spanning(next.rect->minX(), next.rect->maxX()) : std::vector<ClipID>{};
                                           // Compared before `selected` is overwritten. A band
                                           // that has met no card yet equals the empty start value
                                           // and sends nothing, so the present selection stays; a
                                           // band that leaves its last card sends an empty list.
                                           const bool changed = hit != next.selected;
                                           next.selected = hit;
                                           state.set(next);
                                           if (changed)
                                               if (const std::shared_ptr<PanelController> alive = weak.lock())
                                                   alive->selectMarquee(hit);
                                       },
                                   .ended =
                                       [state, weak](const ui::DragValue&) {
                                           // Without a stored rectangle no band was drawn, and the
                                           // focus is left where it is.
                                           if (!state->rect)
                                               return;
                                           // Clears the band and the remembered clips without
                                           // telling the controller, so the next drag compares
                                           // against an empty list.
                                           state.set(MarqueeState{});
                                           if (const std::shared_ptr<PanelController> alive = weak.lock())
                                               alive->focusQuery();
                                       },
                               })
                               .accessibilityHidden();
    // The overlay is always there, empty without a band, so the layer keeps its place in the
    // tree and its drag is not ended by the band appearing.
    ui::View band;
    // The band takes no hits, so it does not come between the pointer and what lies under it.
    if (const std::optional<ui::Rect> rect = state->rect) {
        band = ui::Rectangle()
                   .fill(TavloColor::accentTintSelection())
                   .overlay(ui::Rectangle().strokeBorder(TavloColor::accent(), 1))
                   .frame(ui::FixedFrame{.width = rect->width(), .height = rect->height()})
                   .offset(rect->minX(), rect->minY())
                   .allowsHitTesting(false)
                   .accessibilityHidden()
                   .testTag("shelf.marquee");
    }
    // The layer goes behind the content, leaving the cards in front of it. The top leading
    // alignment makes the band's offset count from the content's corner.
    const ui::View drawn = content.background(layer).overlay(band, ui::Alignment::topLeading);
    return drawn;
}

} // namespace tavlo
