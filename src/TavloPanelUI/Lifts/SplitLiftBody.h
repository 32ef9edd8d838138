// The body of the Split Lift: the parts the chosen rule cuts the clip into, numbered from 1, each on
// one line cut at its end, and the row of rule chips. A chip sets the rule, the selected one too,
// and while the open Lift splits a clip the parts are computed again. The parts are the
// controller's; until they arrive the list is empty. Tab steps the rule ("Split on Tab").
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class LiftController;

struct SplitLiftBody {
    std::shared_ptr<LiftController> lifts;

    ui::View body(ui::Context& context) const;
    bool operator==(const SplitLiftBody&) const = default;
};

} // namespace tavlo
