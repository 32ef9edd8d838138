// The 6-point dot beside the time of a clip that has just arrived; it fades in and out and says
// nothing to a screen reader.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct ArrivalDot {
    static constexpr double diameter = 6;

    ui::View body(ui::Context& context) const;
    bool operator==(const ArrivalDot&) const = default;
};

} // namespace tavlo
