// What every clip cell carries because of the controller's state rather than its clip: a card a
// floating sheet points at reports its frame (`FloatingAnchorReport`, innermost), and a cell of a
// scope that can be reordered by hand accepts dropped clips (`ClipReorderDrop`, outside the
// report), with its caret along the shelf's horizontal axis or the palette's vertical one. A
// palette row never reports its frame; a shelf card that is the anchor reports it in any scope.
//
// `choice` is the rule; the modifier's body applies it (ClipReorderDrop.h takes the drops).
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

// Reports the card's horizontal middle in "tavlo.floatingShelf" whenever it changes.
struct FloatingAnchorReport {
    std::shared_ptr<PanelController> controller;
    ClipID id;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const FloatingAnchorReport&) const = default;
};

struct ClipCellSupport {
    std::shared_ptr<PanelController> controller;
    ClipID clip;
    bool isShelf = false;

    struct Choice {
        bool reportsFrame = false;
        // The drop target's axis; none: the cell takes no drops.
        std::optional<bool> reorderIsHorizontal;

        bool operator==(const Choice&) const = default;
    };

    static Choice choice(bool isShelf, const std::optional<ClipID>& anchorCard, const ClipID& clip, bool allowsReorder);

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const ClipCellSupport&) const = default;
};

} // namespace tavlo
