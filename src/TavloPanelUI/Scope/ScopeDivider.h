// The hairline between groups of scope tabs (built-in scopes, manual pinboards, smart pinboards):
// 1 by 14 points with 2 points of room on either side, silent to screen readers.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct ScopeDivider {
    static constexpr double lineWidth = 1;
    static constexpr double lineHeight = 14;
    static constexpr double sideInset = 2;

    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeDivider&) const = default;
};

} // namespace tavlo
