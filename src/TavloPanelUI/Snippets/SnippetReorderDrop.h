// A snippet row (or shelf card) while the panel browses snippets without a typed query: a drag
// source of its snippet's reference and a drop target for another snippet's. As the dragged
// snippet moves over the row, the drag state's snippet insertion names this row and the half the
// pointer is in (written only when it changes), and the caret shows on it; leaving the row clears
// the insertion only when it still names this row. A drop clears it, is taken at once, and moves
// the dragged snippet before or after this one once its reference has loaded (one that does not
// decode moves nothing). Elsewhere the row is left as it is.
#pragma once

#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/View.h"
#include "TavloDomain/SnippetID.h"

#include <memory>

namespace tavlo {

class PanelController;

struct SnippetReorderDelegate {
    std::weak_ptr<PanelController> controller;
    SnippetID snippet;
    bool isHorizontal = false;
    double extent = 0;
    // The layout direction of the row, which mirrors the halves of a lane.
    ui::LayoutDirection direction = ui::LayoutDirection::leftToRight;

    bool isAfter(ui::Point location) const;
    std::shared_ptr<const ui::DropDelegate> delegate() const;
};

struct SnippetReorderDrop {
    std::shared_ptr<PanelController> controller;
    SnippetID snippet;
    bool isHorizontal = false;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const SnippetReorderDrop&) const = default;
};

} // namespace tavlo
