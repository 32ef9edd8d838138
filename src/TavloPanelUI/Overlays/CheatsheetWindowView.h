// The cheatsheet window's content: a filter field over the shortcut sheet in two columns
// (CheatsheetColumns), on the card surface. The filter is the view's own state, so it lives as
// long as the window; the rows follow everything the sheet reads (ShortcutSheet.h).
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

class PanelController;

struct CheatsheetWindowView {
    // Outlives the view: the controller owns the window.
    PanelController* controller = nullptr;

    ui::View body(ui::Context& context) const;
    bool operator==(const CheatsheetWindowView&) const = default;
};

} // namespace tavlo
