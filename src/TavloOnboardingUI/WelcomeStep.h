// The first step: the product's icon above a centred greeting. The window icon of this desktop is
// the product glyph, drawn in its 128-point square; Tavlo has no wordmark here.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct WelcomeStep {
    ui::View body(ui::Context& context) const;
    bool operator==(const WelcomeStep&) const = default;
};

} // namespace tavlo
