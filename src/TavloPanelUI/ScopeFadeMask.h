// The mask of the scope bar's tab strip: opaque in the middle, fading to clear over the first and
// last 16 points of the strip's visible width, wherever the tabs are scrolled.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct ScopeFadeMask {
    static constexpr double fadeWidth = 16;

    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeFadeMask&) const = default;
};

} // namespace tavlo
