// How a scope-bar tab reads to a screen reader: its label (the title, or the pinboard's name with
// "pinboard" or "smart pinboard"), its value (its place in the bar, then its clip count once
// known), the selected trait on the current scope, the reorder hint on pinboard tabs, and on
// pinboard tabs the named actions that stand in for the keyboard moves and the menu's main
// entries.
#pragma once

#include "TavloPanelUI/Scope/ScopeItem.h"

#include "Platform/UI/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class Locale;
class PanelController;

struct ScopeTabAccessibility {
    std::shared_ptr<PanelController> controller;
    ScopeItem item;
    std::int64_t index = 0;
    std::int64_t count = 0;
    std::optional<std::int64_t> clipCount;
    std::function<void(const Pinboard&, std::int64_t)> move;

    std::string label(const Locale& locale) const;
    std::string value(const Locale& locale) const;
    // The tab as one element with these attributes; `isSelected` is whether it is the panel's scope.
    ui::View apply(ui::View tab, bool isSelected, const Locale& locale) const;
};

} // namespace tavlo
