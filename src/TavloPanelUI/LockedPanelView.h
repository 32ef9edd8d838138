// The panel while the application is locked: a lock, "Tavlo is locked", an "Unlock" button (the
// default action) and a "Use Password…" link, both asking the desktop's authentication with the
// reason "unlock your clipboard history". One screen-reader element holding its children; when the
// unlock succeeds the lock flag falls and the root shows the panel again.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct LockedPanelView {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const LockedPanelView&) const = default;
};

} // namespace tavlo
