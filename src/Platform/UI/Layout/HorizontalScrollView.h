// A horizontal scroll view without indicators. Its content is offered the scroll view's height and
// no width, so it is as wide as it likes; the scroll view takes the width it is offered, clips the
// content to its frame and moves it with the wheel, never past either end. Offsets count from the
// leading edge, so in a right-to-left layout the content starts at the right and scrolls left.
//
// `target` asks the view to scroll a child (the view given that `View::id` somewhere inside the
// content) into sight: the least scrolling that shows it whole, none when it already is. A request
// is served once, when its number changes; the number the view first sees counts as served, so a
// scroll view that appears shows its content from the start.
//
// `offset` moves the view to an offset from outside (kept within the content), served once when
// its serial changes (serial 0 asks for nothing). `onGeometryChange` hears the offset, the content's
// width and the view's own width after each layout in which one of them changed, and whether the
// user's wheel or touchpad moved the offset since the last report (a served request, a relayout or
// the content changing width is not the user's hand).
#pragma once

#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewID.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tavlo::ui {

struct ScrollTarget {
    ViewID id;
    std::uint64_t request = 0;

    bool operator==(const ScrollTarget&) const = default;
};

struct HorizontalScrollGeometry {
    double offset = 0;
    double contentWidth = 0;
    double containerWidth = 0;

    bool operator==(const HorizontalScrollGeometry&) const = default;
};

struct HorizontalScrollOptions {
    std::optional<ScrollTarget> target;
    ScrollOffsetRequest offset;
    std::function<void(const HorizontalScrollGeometry&, bool byUser)> onGeometryChange;
};

View HorizontalScrollView(View content, std::optional<ScrollTarget> target = std::nullopt);
View HorizontalScrollView(View content, HorizontalScrollOptions options);

// The offset that shows [leading, leading + width) of the content whole in a viewport `viewport`
// wide now scrolled to `offset`, moving as little as possible.
double offsetShowing(double leading, double width, double offset, double viewport);

} // namespace tavlo::ui
