// A day heading (or the best-match heading) in the shelf lane: a hairline, the label turned a
// quarter to read along the line (upwards left to right, downwards right to left), and a hairline
// down to 70 % of the card height, 24 points wide; one header element for a screen reader.
#pragma once

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct ShelfDayDivider {
    static constexpr double width = 24;

    std::string label;
    double cardHeight = 0;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShelfDayDivider&) const = default;
};

} // namespace tavlo
