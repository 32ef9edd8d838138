// The thin scroll ribbon under the shelf's lane: a 2-point hairline track the row's width with a
// thumb that stands for the visible part (at least 24 points wide), none when everything shows.
// `RibbonDayLabels` lays the day names over it while the user scrolls by hand.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Shelf/ShelfLane.h"

#include <optional>

namespace tavlo {

struct ShelfRibbon {
    static constexpr double height = 2;
    static constexpr double minimumThumb = 24;

    ShelfLane::ScrollState state;

    struct Thumb {
        double x = 0;
        double width = 0;
        bool operator==(const Thumb&) const = default;
    };
    // Where the thumb lies on a ribbon `width` wide; none while the content fits.
    static std::optional<Thumb> thumb(const ShelfLane::ScrollState& state, double width);

    ui::View body(ui::Context& context) const;
    bool operator==(const ShelfRibbon&) const = default;
};

} // namespace tavlo
