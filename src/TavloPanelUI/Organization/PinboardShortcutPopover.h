// The popover that records the global shortcut opening a pinboard, started from the pinboard's
// current binding. The organization views build its recorder; until then it shows its title, the
// note and the binding it would start from.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/Pinboard.h"

#include "Platform/UI/View.h"

#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct PinboardShortcutPopover {
    std::shared_ptr<PanelController> controller;
    Pinboard board;
    std::optional<KeyCombo> combo;

    ui::View body(ui::Context& context) const;
    bool operator==(const PinboardShortcutPopover&) const = default;
};

} // namespace tavlo
