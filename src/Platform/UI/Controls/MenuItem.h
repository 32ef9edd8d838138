// An entry of a context or pop-up menu, as a value: a title with an optional check mark and symbol
// that runs an action when chosen, a submenu, or a separator line. A disabled entry is shown greyed
// and cannot be chosen. A destructive entry (one that deletes) is marked as such in its
// description, which assistive technologies read; Qt's menus draw it like any other entry. Menus
// are lists of entries, built when the menu opens and shown by Qt (QtMenu.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

struct MenuItem {
    std::string title;
    bool isChecked = false;
    bool isEnabled = true;
    // A design name of the symbol catalogue (SymbolCatalog.h), drawn as the entry's icon.
    std::optional<std::string> symbol;
    bool isDestructive = false;
    // Runs on the main thread when the entry is chosen; an entry with a submenu has none.
    std::function<void()> action;
    std::vector<MenuItem> submenu;
    bool isSeparator = false;

    static MenuItem separator()
    {
        MenuItem item;
        item.isSeparator = true;
        return item;
    }
};

} // namespace tavlo::ui
