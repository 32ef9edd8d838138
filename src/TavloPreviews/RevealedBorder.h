// The outline that marks a sensitive clip while its card shows it unmasked: a rounded rectangle
// of `radius` with continuous corners, stroked inside its edge in "textTertiary", 1.5 points wide
// (the selected-token width) with the dashes of the dashed stroke (4 on, 3 off, from phase 0). It
// takes no pointer events, so clicks and drags reach the card under it.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct RevealedBorder {
    double radius = 0;

    ui::View body(ui::Context& context, const ui::View& content) const;

    bool operator==(const RevealedBorder&) const = default;
};

} // namespace tavlo
