// The notch of a `LiftSheetShape` alone, as a closed figure that also reaches one point into the
// sheet's body, so a notch drawn apart from the body (the glass look fills it separately) joins
// it without a seam. Uses the sheet's notch position, edge and inset, not its corner radius;
// nothing is drawn for a sheet without a notch.
#pragma once

#include "TavloPanelUI/Lifts/LiftSheetShape.h"

namespace tavlo {

struct LiftNotchShape {
    LiftSheetShape sheet;

    ui::Path path(ui::Rect rect) const;

    bool operator==(const LiftNotchShape&) const = default;
};

} // namespace tavlo
