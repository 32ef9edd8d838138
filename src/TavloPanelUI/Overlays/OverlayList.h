// The card the Actions, Transforms, Add to Pinboard and Tags overlays share: a filter line that
// shows what the controller's overlay keys collected (or the overlay's placeholder), over a column
// of rows that grows with them up to 360 points and then scrolls. The card is a dialog for
// assistive technologies, named by the overlay's title; it never takes the keyboard focus.
//
// `rows` is that column: `overlayRowList` of the overlay's rows, or `overlayNote` in their place.
// The list builds, lays out, paints and offers to assistive technologies only the rows in its
// visible part or within one visible length of it: a long list (eighty actions) would otherwise
// build every row again for each key typed into the filter, while about ten show. The highlight
// the keys move stays in view: the list scrolls as little as shows it whole, so Return never runs
// a row the user cannot see.
//
// `overlayRow` is one row: a 14-point leading mark, the title cut in the middle, and the shortcut
// as a keycap; the highlighted row is filled with the selection tint. A click runs `action` without
// moving the highlight.
#pragma once

#include "Platform/UI/View.h"

#include <cstddef>
#include <cstdint>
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

// The overlay's rows by index, each an `overlayRow`, with an identity that follows it through
// filtering, and the row the keys highlight.
struct OverlayRows {
    std::size_t count = 0;
    std::function<std::string(std::size_t index)> idOf;
    std::function<ui::View(std::size_t index)> rowAt;
    std::int64_t highlight = 0;
};

// The rows under the filter line. Its scroll position is the next state slot of `context`.
ui::View overlayRowList(ui::Context& context, OverlayRows rows);
// A note standing where the rows would ("No matching actions").
ui::View overlayNote(ui::View note);

} // namespace tavlo
