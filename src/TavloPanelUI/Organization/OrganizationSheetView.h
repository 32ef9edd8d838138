// One organization sheet on its card: the smart-rule editor for a request (its identity is the
// request, so another request starts a fresh editor), the delete confirmation for the pinboard
// the id names (nothing when no pinboard has it: the content stays dimmed with no card), and the
// erase and unpin-all confirmations. Esc or Ctrl+. reaching the sheet closes it.
#pragma once

#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct OrganizationSheetView {
    std::shared_ptr<PanelController> controller;
    OrganizationUIState::Sheet sheet;
    PanelLayout layout = PanelLayout::palette;

    ui::View body(ui::Context& context) const;
    bool operator==(const OrganizationSheetView&) const = default;
};

} // namespace tavlo
