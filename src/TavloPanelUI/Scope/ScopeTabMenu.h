// The context menu of a scope-bar tab, by the tab's kind: History offers to forget recent clips
// and to erase everything; Pinned its sort, bulk actions and unpin-all; Snippets a new snippet;
// a pinboard tab editing, colour, icon, shortcut, sort, bulk, ordering, duplicate, convert and
// delete. Every menu starts with "Open". Entries that delete only open the confirming sheet.
//
// The entries act on the pinboard as it was when the menu was built. Long operations run as
// detached tasks on the main executor and report nothing back to the menu.
#pragma once

#include "TavloPanelUI/Scope/ScopeItem.h"

#include "Platform/UI/Controls/MenuItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tavlo {

class Locale;
class PanelController;

struct ScopeTabMenu {
    // The sixteen symbols a pinboard may take from the Icon submenu, in order.
    static const std::vector<std::string>& iconSymbols();

    std::shared_ptr<PanelController> controller;
    ScopeItem item;
    // Moves a pinboard one place left (-1) or right (+1) on screen.
    std::function<void(const Pinboard&, std::int64_t)> move;

    std::vector<ui::MenuItem> items(const Locale& locale) const;

    // Seconds from the start of the day to `now`, rounded up, at least 1.
    static std::int64_t secondsSinceStartOfDay(std::int64_t nowMilliseconds, std::int64_t startOfDayMilliseconds);
};

} // namespace tavlo
