/*
 * Translates plain entries into the view layer's menu items and pops them up; the translation
 * stands apart, so it can be used without opening a menu.
 */
#include "TavloPanelUI/PopUpMenu.h"

#include "Platform/UI/Controls/QtMenu.h"

namespace tavlo::PopUpMenu {

std::vector<ui::MenuItem> menuItems(const std::vector<std::optional<Item>>& entries)
{
    std::vector<ui::MenuItem> items;
    items.reserve(entries.size());
    for (const std::optional<Item>& entry : entries) {
        // An absent entry still yields one item, so positions in both lists match.
        if (!entry) {
            items.push_back(ui::MenuItem::separator());
            continue;
        }
        items.push_back(ui::MenuItem{.title = entry->title, .isChecked = entry->isChecked, .isEnabled = true, .action = entry->action});
    }
    return items;
}

void show(const std::vector<std::optional<Item>>& entries)
{
    ui::popUpMenu(menuItems(entries));
}

} // namespace tavlo::PopUpMenu
