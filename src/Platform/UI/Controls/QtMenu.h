// Menus of entries (MenuItem.h) shown by Qt: titles, check marks, enabled flags, separators and
// submenus in the entries' order. Choosing an entry runs its action once; dismissing the menu runs
// none. For the layer's Qt code and the application's.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Controls/MenuItem.h"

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
// The same under a control whose rectangle `control` is given in global points (y up, as
// WindowPlacement gives them): the menu's top on the control's bottom edge, its leading edge on
// the control's, or its trailing edge right to left.
void popUpMenuUnder(const std::vector<MenuItem>& items, const Rect& control, bool rightToLeft);

} // namespace tavlo::ui
