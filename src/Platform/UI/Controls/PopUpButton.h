// A pop-up button: a QComboBox hosted in the tree (Hosted.h) that shows one of its items and lists
// them all when opened, the way desktop dialogs choose one of a few values. Its label is hidden:
// `accessibilityLabel` names it for assistive technologies.
//
// - Choice: the box shows the item at the bound index (none when the index is out of range) and
//   writes the index the user picks, once per pick; a pick of the item already shown writes
//   nothing.
// - Size: the widest item's text, plus room for the frame and the arrow; the height of one line
//   of the environment's font plus the frame. A proposed width narrower than that is taken, and
//   the shown text is cut. The open list is as wide as its widest entry, whatever the box's width.
// - Look: the environment's font and foreground colour (HostedLook.h). Disabled (View::disabled)
//   it shows its item and opens nothing.
// - Keyboard: focusable, so Tab reaches it; Space, Alt+Down and F4 open it, the arrows step its
//   choice; while its list is open every key goes to the list.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <string>
#include <vector>

namespace tavlo::ui {

struct PopUpButtonConfiguration {
    std::vector<std::string> items;
    Binding<int> selection;
    std::string accessibilityLabel;
};

View PopUpButton(PopUpButtonConfiguration configuration);

} // namespace tavlo::ui
