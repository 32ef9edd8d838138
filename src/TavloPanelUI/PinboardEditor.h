// The editor of a new or an existing pinboard, shown in the popover of the add button (a new one)
// or of the pinboard's tab (an existing one). The organization views build its fields (name,
// colour, icon, shortcut); until then it shows its title and, for an existing pinboard, the name.
#pragma once

#include "TavloPanelUI/OrganizationUIState.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PinboardEditor {
    std::shared_ptr<PanelController> controller;
    OrganizationUIState::PinboardEditing editing;

    ui::View body(ui::Context& context) const;
    bool operator==(const PinboardEditor&) const = default;
};

} // namespace tavlo
