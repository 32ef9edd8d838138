// A segmented control: a row of checkable QToolButtons hosted in the tree (Hosted.h), one per
// segment, exactly one of them on, the way a form switches between a few modes. Its label is
// hidden: `accessibilityLabel` names the row for assistive technologies, each segment is named by
// its title.
//
// - Choice: the segment at the bound index is on (none when the index is out of range); a click on
//   another segment writes its index once; a click on the segment that is on writes nothing.
// - Size: each segment as wide as its title plus its frame, side by side without gaps; one line of
//   the environment's font plus the frame high.
// - Keyboard: each segment is focusable, so Tab reaches it; Space turns the focused one on.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <string>
#include <vector>

namespace tavlo::ui {

struct SegmentedControlConfiguration {
    std::vector<std::string> segments;
    Binding<int> selection;
    std::string accessibilityLabel;
};

View SegmentedControl(SegmentedControlConfiguration configuration);

} // namespace tavlo::ui
