// A menu at the pointer from a plain list of entries: titles, check marks and actions, an absent
// entry standing for a separator line. Every entry is enabled; choosing one runs its action on the
// main thread, dismissing the menu runs none. `show` returns when the menu has closed.
#pragma once

#include "Platform/UI/Controls/MenuItem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::PopUpMenu {

struct Item {
    std::string title;
    bool isChecked = false;
    std::function<void()> action;
};

// The entries as the view layer's menu items, in order.
std::vector<ui::MenuItem> menuItems(const std::vector<std::optional<Item>>& entries);
void show(const std::vector<std::optional<Item>>& entries);

} // namespace tavlo::PopUpMenu
