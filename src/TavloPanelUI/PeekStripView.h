// The peek strip: while the panel's shortcut is held, a row of the most recent clips as tiles, a
// caption for the highlighted one (title, subtitle and its paste shape) and a line of key hints.
// The keys themselves are the controller's (Tab cycles the shape, Alt pastes plain text, Esc
// cancels); the window takes the strip's size (`preferredSize`) and corner radius 24.
//
// Moving the highlight announces the highlighted clip's spoken label to the screen reader, once per
// change and never when the strip first shows.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <cstdint>
#include <memory>

namespace tavlo {

class PanelController;

struct PeekTile {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    std::int64_t position = 1;
    bool isHighlighted = false;

    static constexpr double width = 132;
    static constexpr double height = 108;

    ui::View body(ui::Context& context) const;
    bool operator==(const PeekTile&) const = default;
};

struct PeekStripView {
    std::shared_ptr<PanelController> controller;

    static constexpr double tileSpacing = 10;
    static constexpr double margin = 14;
    static constexpr double captionHeight = 44;
    static constexpr double cornerRadius = 24;

    // For `tiles` tiles, one when there are none: 132·n + 10·(n − 1) + 28 by 192 points.
    static ui::Size preferredSize(std::int64_t tiles);

    ui::View body(ui::Context& context) const;
    bool operator==(const PeekStripView&) const = default;
};

} // namespace tavlo
