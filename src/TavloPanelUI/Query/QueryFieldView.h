// The search line of the panel: the filter button (the magnifying glass, which opens and closes the
// filter tray), one chip per filter word of the query with its remove control, the text field of
// the typed text, and a clear button while there is anything to clear. It keeps nothing of its
// own: chips and typed text come from the controller's `queryChips` on every evaluation.
//
// | measure                 | palette | shelf                                   |
// |-------------------------|---------|-----------------------------------------|
// | spacing                 | 8       | 6                                       |
// | inset before / after    | 0 / 0   | 8 / 4                                   |
// | row height              | content | 32 scaled by the text size              |
// | background              | none    | well (strong while there is content), 8 |
// | glass: size / frame     | 17 / 28 × 24 | 12 / 18 × 24                       |
// | chip height             | 24      | 22                                      |
// | field style / height    | query / 26 | body / 20                            |
//
// The row is one screen-reader container named "Search"; the buttons' names are their tooltips.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct QueryFieldView {
    std::shared_ptr<PanelController> controller;
    bool isShelf = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const QueryFieldView&) const = default;
};

} // namespace tavlo
