// The paste shapes a clip offers as a row of capsule chips on a track, the shape a paste would use
// now raised as a pill; a click on any chip, the marked one too, chooses its shape through the
// controller. In the Lift header the shapes and the mark are the panel model's (the mark is
// "Original" while nothing resolves a shape; a resolved shape not offered marks no chip); in the
// preview pane they follow the pane's focus. Fewer than two shapes draw nothing. The chips keep
// their ideal size, so names are never cut: a row offered less than their width scrolls sideways,
// the marked chip in sight, rather than widen its host. Each chip is at least 44 by 24 points and
// is named by its shape, and the row is one container named "Shapes".
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <tuple>

namespace tavlo {

class PanelController;

struct ShapeChipRow {
    static constexpr double chipMinimumWidth = 44;
    static constexpr double chipMinimumHeight = 24;

    std::shared_ptr<PanelController> controller;
    bool followsPane = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShapeChipRow&) const = default;
};

} // namespace tavlo
