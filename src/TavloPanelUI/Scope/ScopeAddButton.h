// The round plus button after the scope tabs: its menu starts a new pinboard (the pinboard editor
// for a new, empty pinboard) or a new smart pinboard (the rule editor for a new rule). A circle of
// 28 points in the palette, 26 in the shelf. While the editor of a new pinboard is open, it shows
// in a popover below the button.
#pragma once

#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/View.h"

#include <memory>
#include <vector>

namespace tavlo {

class Locale;
class PanelController;

struct ScopeAddButton {
    std::shared_ptr<PanelController> controller;
    PanelLayout layout = PanelLayout::palette;

    static double side(PanelLayout layout) { return layout == PanelLayout::shelf ? 26 : 28; }
    std::vector<ui::MenuItem> menuItems(const Locale& locale) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeAddButton&) const = default;
};

} // namespace tavlo
