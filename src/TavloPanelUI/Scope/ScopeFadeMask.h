// The mask of the scope bar's scrolling tab row: the tabs fade out over the first and last 16
// points of the row's visible width, whatever the scroll position.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct ScopeFadeMask {
    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeFadeMask&) const = default;
};

} // namespace tavlo
