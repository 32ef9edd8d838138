// The confirmation before every pinned clip is unpinned: it loads the pinned clips each time it
// comes on screen (the count reads 0 and the confirm button stays disabled until they arrive, and
// while there are none), then unpins them all in one call of the panel's action dispatcher and
// closes, whatever the dispatcher reports. Cancel (Esc) closes at once; a running unpin completes.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct UnpinAllSheet {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const UnpinAllSheet&) const = default;
};

} // namespace tavlo
