// A multi-choice menu: a QToolButton hosted in the tree (Hosted.h) whose menu holds one checkable
// item per option, for choosing any number of a list's entries without a dialog.
//
// - Label: the button shows `label` on one line, cut in the middle with "…" when the frame is
//   narrower than the text; it asks for the label's width plus its frame and arrow.
// - Menu: one item per entry, in order, titled with the entry's title and checked while the entry
//   is; choosing an item calls `toggle` with its index. The menu is built again only when the
//   entries changed. An empty list opens an empty menu.
// - Look, keyboard: as the pop-up button's (PopUpButton.h): the layer's font and colour, focusable,
//   Space opens the menu.
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <string>
#include <vector>

namespace tavlo::ui {

struct ChoiceMenuEntry {
    std::string title;
    bool isChecked = false;
    bool operator==(const ChoiceMenuEntry&) const = default;
};

struct ChoiceMenuConfiguration {
    std::string label;
    std::vector<ChoiceMenuEntry> entries;
    std::function<void(int index)> toggle;
    std::string accessibilityLabel;
};

View ChoiceMenu(ChoiceMenuConfiguration configuration);

} // namespace tavlo::ui
