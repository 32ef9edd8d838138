// The list layout of the panel. For now the query row at the top (with the filter tray or the
// suggestion strip under it) and the scope bar as the scope row under it, over empty space, and
// the open overlay over everything; the rows and the footer take their places below them as they
// come.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PaletteView {
    static constexpr double queryInset = 14;

    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteView&) const = default;
};

} // namespace tavlo
