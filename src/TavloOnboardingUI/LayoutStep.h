// The step that chooses the panel's layout: two large choices (shelf, palette), each a drawn
// miniature with a radio mark, a title and a detail, that write the layout setting at once.
//
// Keys: Left and Right pick the layout on that side (mirrored in right-to-left layouts) and Up and
// Down move the highlighted clip of both miniatures, wherever the step has the keyboard; Tab stops
// on each choice, which then shows a focus ring, and Space picks it.
#pragma once

#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class OnboardingFlow;

struct LayoutStep {
    std::shared_ptr<OnboardingFlow> flow;

    // The layout the left or right arrow picks.
    static PanelLayout layoutForArrow(bool isLeftArrow, bool rightToLeft);

    ui::View body(ui::Context& context) const;
    bool operator==(const LayoutStep&) const = default;
};

} // namespace tavlo
