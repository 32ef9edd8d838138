// A count that asks for attention: the number in the environment's locale, in full (no cap, no
// abbreviation), in "counter" type and "onSignal" on a "signal" pill with a one-device-pixel
// "signalEdge". `height` high and at least as wide; a count of 10 or more is padded 4 points each
// side, so a single digit (or a negative count) sits centred in a circle. Hidden from
// accessibility.
#pragma once

#include "Platform/UI/View.h"

#include <cstdint>

namespace tavlo {

struct TavloSignalBadge {
    std::int64_t value = 0;
    double height = 0;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloSignalBadge&) const = default;
};

} // namespace tavlo
