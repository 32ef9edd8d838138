// Menus read as lines of text: "title |destructive |checked |disabled |symbol name", submenus
// indented two spaces under their entry, "—" for a separator; and choosing an entry by its title.
#pragma once

#include "Platform/UI/Controls/MenuItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::testing {

inline void describeMenu(const std::vector<ui::MenuItem>& items, std::vector<std::string>& lines, const std::string& indent = "")
{
    for (const ui::MenuItem& item : items) {
        if (item.isSeparator) {
            lines.push_back(indent + "—");
            continue;
        }
        std::string line = indent + item.title;
        if (item.isDestructive)
            line += " |destructive";
        if (item.isChecked)
            line += " |checked";
        if (!item.isEnabled)
            line += " |disabled";
        if (item.symbol)
            line += " |symbol " + *item.symbol;
        lines.push_back(line);
        describeMenu(item.submenu, lines, indent + "  ");
    }
}

inline std::vector<std::string> menuLines(const std::vector<ui::MenuItem>& items)
{
    std::vector<std::string> lines;
    describeMenu(items, lines);
    return lines;
}

// The entry titled `title` that runs an action, searching submenus; null when there is none.
inline const ui::MenuItem* menuEntry(const std::vector<ui::MenuItem>& items, const std::string& title)
{
    for (const ui::MenuItem& entry : items) {
        if (entry.title == title && entry.action)
            return &entry;
        if (const ui::MenuItem* inner = menuEntry(entry.submenu, title))
            return inner;
    }
    return nullptr;
}

} // namespace tavlo::testing
