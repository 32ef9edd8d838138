// The button that brings back the pinboard deleted last: for 6 seconds after each deletion the
// scope bar shows "Deleted “name”", Undo and a Ctrl+Z keycap; a new deletion starts the 6 seconds
// again, and pressing it (or its accessibility action) hides it at once and restores the
// pinboard with its clips. The hiding runs on a timer of the panel's clock, not a task.
#pragma once

#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>

namespace tavlo {

class PanelController;

struct PinboardUndoButton {
    static constexpr std::int64_t shownSeconds = 6;

    std::shared_ptr<PanelController> controller;
    PanelLayout layout = PanelLayout::palette;

    ui::View body(ui::Context& context) const;
    bool operator==(const PinboardUndoButton&) const = default;
};

} // namespace tavlo
