// The chevron at the end of the scope bar: its menu lists every scope of the bar in bar order,
// the current one checked, and switches to the one chosen.
#pragma once

#include "TavloPanelUI/Scope/ScopeItem.h"

#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/View.h"

#include <memory>
#include <vector>

namespace tavlo {

class Locale;
class PanelController;

struct ScopeOverflowButton {
    static constexpr double side = 20;
    static constexpr double trailingInset = 8;

    std::shared_ptr<PanelController> controller;
    std::vector<ScopeItem> items;

    std::vector<ui::MenuItem> menuItems(const Locale& locale) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeOverflowButton&) const = default;
};

} // namespace tavlo
