// The caret where dragged items would land when dropped to reorder a list: an accent line, as
// thick as the insertion-caret stroke, with a 6-point dot at its start. In a list of rows it lies
// on the row's top edge (before) or bottom edge (after), inset 6 points on both sides; in a lane
// of cards it stands upright with a dot at each end, 6 points outside the card's leading
// (before) or trailing (after) edge, in the gap between two cards. It takes no pointer and is
// hidden from screen readers.
//
// `insertionAfter` is the one before-or-after rule of every reorder drop: past the middle of the
// cell's extent along its axis is after (exactly the middle is before), mirrored for a lane laid
// out right to left. Before the cell is measured the extent is 0.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/View.h"

namespace tavlo {

struct ReorderCaret {
    bool after = false;
    bool isHorizontal = false;

    static bool insertionAfter(ui::Point location, double extent, bool isHorizontal, ui::LayoutDirection direction);

    ui::View body(ui::Context& context) const;
    bool operator==(const ReorderCaret&) const = default;
};

} // namespace tavlo
