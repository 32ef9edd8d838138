// Wraps a clip's preview while it is shown masked: the whole frame takes a press, the controller
// reveals the clip while the press is held (after its reveal delay) and hides it on release, and a
// screen reader meets one element that speaks the clip's description instead of the masked parts.
// Unmasked, the content passes unchanged. The caller draws the mask; this only wraps it.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>

namespace tavlo {

class PanelController;

struct MaskedRevealSurface {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    bool isMasked = false;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const MaskedRevealSurface&) const = default;
};

} // namespace tavlo
