// The step counter of the bottom bar: one 6-point dot per shown step, the current one in the
// primary text colour, those before it in the secondary, those after in the tertiary. Reads as
// one element, "Step 3 of 6".
#pragma once

#include "Platform/UI/View.h"

#include <cstddef>

namespace tavlo {

struct OnboardingProgressDots {
    std::size_t index = 0;
    std::size_t count = 0;

    ui::View body(ui::Context& context) const;
    bool operator==(const OnboardingProgressDots&) const = default;
};

} // namespace tavlo
