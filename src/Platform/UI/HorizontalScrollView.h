// A horizontal scroll view without indicators. Its content is offered the scroll view's height and
// no width, so it is as wide as it likes; the scroll view takes the width it is offered, clips the
// content to its frame and moves it with the wheel, never past either end. Offsets count from the
// leading edge, so in a right-to-left layout the content starts at the right and scrolls left.
//
// `target` asks the view to scroll a child (the view given that `View::id` somewhere inside the
// content) into sight: the least scrolling that shows it whole, none when it already is. A request
// is served once, when its number changes; the number the view first sees counts as served, so a
// scroll view that appears shows its content from the start.
#pragma once

#include "Platform/UI/View.h"
#include "Platform/UI/ViewID.h"

#include <cstdint>
#include <optional>

namespace tavlo::ui {

struct ScrollTarget {
    ViewID id;
    std::uint64_t request = 0;

    bool operator==(const ScrollTarget&) const = default;
};

View HorizontalScrollView(View content, std::optional<ScrollTarget> target = std::nullopt);

// The offset that shows [leading, leading + width) of the content whole in a viewport `viewport`
// wide now scrolled to `offset`, moving as little as possible.
double offsetShowing(double leading, double width, double offset, double viewport);

} // namespace tavlo::ui
