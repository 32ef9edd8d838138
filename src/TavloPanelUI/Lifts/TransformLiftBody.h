// The body of the Transform Lift: the chosen steps as removable chips (one per position, so a
// transform chosen twice shows twice) with an Add button, "No changes" once a diff holds no change,
// and under them the first clip's text before and after the steps. At 568 points and wider the
// Before and After columns stand side by side (their order follows the interface's direction);
// narrower, one column of marked lines. Until the diff arrives the text before the steps shows
// unmarked; a clip with no text the steps apply to shows why in place of the columns. Over several
// clips a note says the first of them is shown. Everything changes through the controller.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>
#include <vector>

namespace tavlo {

class LiftController;

struct TransformLiftBody {
    static constexpr double wideWidth = 568;

    std::shared_ptr<LiftController> lifts;
    std::vector<ClipID> ids;

    ui::View body(ui::Context& context) const;
    bool operator==(const TransformLiftBody&) const = default;
};

} // namespace tavlo
