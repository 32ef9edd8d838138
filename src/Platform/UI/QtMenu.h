// Menus of entries (MenuItem.h) shown by Qt: titles, check marks, enabled flags, separators and
// submenus in the entries' order. Choosing an entry runs its action once; dismissing the menu runs
// none. For the layer's Qt code and the application's.
#pragma once

#include "Platform/UI/MenuItem.h"

#include <vector>

class QMenu;
class QPoint;

namespace tavlo::ui {

// The description of a destructive entry's action.
extern const char* const destructiveDescription;

// Adds the entries to `menu`; submenus become menus owned by it.
void addMenuItems(QMenu& menu, const std::vector<MenuItem>& items);
// Shows the entries as a menu at `screenPosition` and returns when it has closed.
void popUpMenu(const std::vector<MenuItem>& items, const QPoint& screenPosition);
// The same at the pointer.
void popUpMenu(const std::vector<MenuItem>& items);

} // namespace tavlo::ui
