// The 1-point rule between the palette's clip list and its preview pane. Dragging its 8-point hit
// area resizes the list live (the palette's `dragListWidth`); the release stores the pane's width
// in the `palettePaneWidth` setting once; a double click stores 0, the automatic width. While the
// pointer is over it the resize cursor is pushed, and it is popped once when the pointer leaves or
// the divider goes.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct PaneDivider {
    static constexpr double hitWidth = 8;

    std::shared_ptr<PanelController> controller;
    double total = 0;
    double listWidth = 0;
    ui::Binding<std::optional<double>> dragListWidth;

    // The list's width for a proposed one in a row `total` wide: the list keeps at least 300
    // points and the pane (beyond the 1-point rule) at least 360 while the total allows both.
    static double listWidthFor(double total, double proposed);
    // The pane width stored for a list width: what the rule leaves, rounded half away from zero.
    static std::int64_t paneWidthFor(double total, double listWidth);

    ui::View body(ui::Context& context) const;
    // Callbacks cannot be compared: the palette builds the divider anew on every evaluation.
    bool operator==(const PaneDivider&) const { return false; }
};

} // namespace tavlo
