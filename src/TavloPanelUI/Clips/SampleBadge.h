// The "Sample" capsule on the clips onboarding puts into the history: the text in the meta style,
// 6 points each side, on a 14-point capsule that widens with a longer translation and keeps its
// height when the text scale grows. Hidden from screen readers; the row says "sample" itself.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct SampleBadge {
    static constexpr double height = 14;
    static constexpr double sidePadding = 6;

    ui::View body(ui::Context& context) const;
    bool operator==(const SampleBadge&) const = default;
};

} // namespace tavlo
