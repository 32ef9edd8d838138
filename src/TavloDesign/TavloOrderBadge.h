// The position of a clip a shortcut pastes directly: the number in the environment's locale, in
// full, in "counter" type on the opaque card colour, inside an accent outline. `diameter` high
// and at least as wide, so a short number sits in a circle and a longer one in a pill; the text
// may shrink to 0.8 of its size where room is short. Hidden from accessibility.
#pragma once

#include "Platform/UI/View.h"

#include <cstdint>

namespace tavlo {

struct TavloOrderBadge {
    std::int64_t position = 0;
    double diameter = 0;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloOrderBadge&) const = default;
};

} // namespace tavlo
