// A tear-off calendar page for one day: the abbreviated month in a 22-point band on the card
// surface, below it the day of the month and the full weekday (shrinking to 0.8 before it is cut)
// on the well, in a frame of the given size rounded by 10 points and outlined at the hairline. Names
// and digits are the locale's; the band keeps its height and the day takes the rest.
#pragma once

#include "TavloSupport/Timestamp.h"

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

namespace tavlo {

struct CalendarLeaf {
    Timestamp date;
    ui::Size size{96, 104};

    static constexpr double bandHeight = 22;
    static constexpr double cornerRadius = 10;
    static constexpr double weekdayShrink = 0.8;

    ui::View body(ui::Context& context) const;

    bool operator==(const CalendarLeaf&) const = default;
};

} // namespace tavlo
