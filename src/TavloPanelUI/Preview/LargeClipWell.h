// One clip large, as the Preview Lift shows it: the zoomable image for a non-sensitive image
// without a shape text (following the panel's zoom keys), Quick Look for a non-sensitive file or
// PDF whose file is reachable, else the clip content well. A clip that left the results shows
// nothing.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>

namespace tavlo {

class PanelController;

struct LargeClipWell {
    std::shared_ptr<PanelController> controller;
    ClipID id;

    ui::View body(ui::Context& context) const;
    bool operator==(const LargeClipWell&) const = default;
};

} // namespace tavlo
