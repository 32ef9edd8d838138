// The shortcut sheet over the panel: the title, the filter the panel's keys type (or "Search
// shortcuts"), an Open in Window button, and the sheet's rows in the cheatsheet's two columns,
// 560 points wide and as high as the layer allows. The groups keep their order and place while
// the filter removes rows. Open in Window closes the sheet and opens the detached cheatsheet in
// the panel's theme, or brings the open one forward.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct ShortcutSheetView {
    static constexpr double width = 560;

    std::shared_ptr<PanelController> controller;
    bool isShelf = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShortcutSheetView&) const = default;
};

} // namespace tavlo
