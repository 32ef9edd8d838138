// The Preview Lift's body: one clip large (the panel's well for it, LargeClipWell.h), then a row of
// the note field and the button that opens the clip in a window of its own. A clip that left the
// results shows nothing.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>

namespace tavlo {

class LiftController;

struct PreviewLiftBody {
    std::shared_ptr<LiftController> lifts;
    ClipID id;
    ui::View well;

    ui::View body(ui::Context& context) const;
    bool operator==(const PreviewLiftBody&) const = default;
};

} // namespace tavlo
