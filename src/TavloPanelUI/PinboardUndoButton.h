// The button that brings back the pinboard deleted last, shown for a while after a deletion. The
// organization views build it; until then it takes no room in the scope bar.
#pragma once

#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PinboardUndoButton {
    std::shared_ptr<PanelController> controller;
    PanelLayout layout = PanelLayout::palette;

    ui::View body(ui::Context&) const { return ui::View(); }
    bool operator==(const PinboardUndoButton&) const = default;
};

} // namespace tavlo
