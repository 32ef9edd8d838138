// The list layout of the panel. For now the query row at the top and the scope bar as the scope
// row under it, over empty space; the rows, the footer and the overlays take their places below
// them as they come.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PaletteView {
    static constexpr double queryInset = 14;
    // Between the query field and the status cluster.
    static constexpr double queryRowSpacing = 8;

    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteView&) const = default;
};

} // namespace tavlo
