// The card the Actions, Transforms, Add to Pinboard and Tags overlays share: a filter line that
// shows what the controller's overlay keys collected (or the overlay's placeholder), over a column
// of rows that grows with them up to 360 points and then scrolls. The card is a dialog for
// assistive technologies, named by the overlay's title; it never takes the keyboard focus.
//
// `overlayRow` is one row: a 14-point leading mark, the title cut in the middle, and the shortcut
// as a keycap; the highlighted row is filled with the selection tint. A click runs `action` without
// moving the highlight.
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class PanelController;

struct OverlayList {
    static constexpr double maximumHeight = 360;
    static constexpr double shelfCornerRadius = 18;
    static constexpr double paletteCornerRadius = 14;
    static constexpr double rowHeight = 28;

    std::shared_ptr<PanelController> controller;
    bool isShelf = false;
    double width = 0;
    ui::View rows;

    ui::View body(ui::Context& context) const;
    bool operator==(const OverlayList&) const = default;
};

struct OverlayRowContent {
    std::string title;
    std::optional<std::string> shortcut;
    bool isHighlighted = false;
    bool isDestructive = false;
    ui::View leading;
};

ui::View overlayRow(OverlayRowContent content, std::function<void()> action);

} // namespace tavlo
