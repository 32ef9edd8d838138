// A ring around a selectable view, concentric with its rounded corners and a small gap away from
// it, in one of four states:
//
// | state           | ring colour            | contrast line |
// |-----------------|------------------------|---------------|
// | `none`          | nothing drawn          |               |
// | `selected`      | "accent"               | yes           |
// | `multiSelected` | "accent @ 0.55"        | yes           |
// | `inactive`      | "textTertiary"         | no            |
//
// The ring is always solid, with the width and gap of the given stroke token, except that
// `selected` under increased contrast takes the wider selectionRingIC whatever token was passed.
// The contrast line is one device pixel of "ringContrastLine" along the ring's inner edge, never
// widened by contrast. Ring and line are drawn over the view, outside its frame, and take neither
// pointer events nor a place in the accessibility tree.
#pragma once

#include "TavloDesign/TavloStroke.h"

#include "Platform/UI/View.h"

namespace tavlo {

enum class TavloSelectionState { none, selected, multiSelected, inactive };

struct TavloSelectionRingModifier {
    TavloSelectionState state = TavloSelectionState::none;
    double cornerRadius = 0;
    TavloStroke::Token ring;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloSelectionRingModifier&) const = default;
};

TavloSelectionRingModifier tavloSelectionRing(TavloSelectionState state, double cornerRadius,
                                              const TavloStroke::Token& ring = TavloStroke::selectionRing());

} // namespace tavlo
