// The body of the Merge Lift: the parts in merge order beside the merged text, and under them the
// separator chips. Under two parts a dashed note asks for more clips. A part whose clip the panel no
// longer lists keeps its number and remove button and still takes part by its id. A separator chip
// sets the Lift's separator, the selected one too, and the merged text is computed again; the
// text itself is the controller's, shown verbatim (empty until it arrives). The hints name the
// keys the controller reads: Alt+↑↓ moves a part, Tab steps the separator.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class ClipPreviewCache;
class LiftController;

struct MergeLiftBody {
    std::shared_ptr<LiftController> lifts;
    std::shared_ptr<ClipPreviewCache> previewCache;

    ui::View body(ui::Context& context) const;
    bool operator==(const MergeLiftBody&) const = default;
};

} // namespace tavlo
