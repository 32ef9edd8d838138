// A vertical scroll view. Its content is offered the scroll view's width and no height, so it is
// as tall as it likes; the scroll view takes that height up to the height it is offered (a frame
// with a maximum height around it makes a list that grows with its rows and then scrolls), clips
// the content to its frame, and moves it with the wheel, never past either end. A thin indicator
// on the trailing edge shows where the visible part lies while the content is taller than the view.
//
// Along the horizontal axis, or both, the content is offered no width either: it keeps its own
// width, and Shift with the wheel (or a sideways wheel) moves it; its indicator runs along the
// bottom edge.
//
// `onVisibleRectChange` hears the part of the content on screen, in the content's coordinates,
// after each layout in which it changed, and after the first layout with a new `contentRevision`:
// content that changed under a view that did not move (a list's rows replaced while it is full)
// shows other things in the same place.
//
// `request` moves the vertical offset to a value set from outside (kept within the content): it is
// served once, at the next layout after its serial changes; serial 0 asks for nothing.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tavlo::ui {

enum class ScrollAxes { vertical, horizontal, both };

struct ScrollOffsetRequest {
    double offset = 0;
    std::uint64_t serial = 0;

    bool operator==(const ScrollOffsetRequest&) const = default;
};

// How much of the trailing edge the vertical indicator covers, with its inset on both sides:
// content whose last words must stay readable while it scrolls leaves this much room there.
inline constexpr double scrollIndicatorRoom = 9;

View ScrollView(View content, std::function<void(Rect)> onVisibleRectChange = {});
View ScrollView(ScrollAxes axes, View content, std::function<void(Rect)> onVisibleRectChange = {});
View ScrollView(ScrollAxes axes, View content, std::function<void(Rect)> onVisibleRectChange, ScrollOffsetRequest request,
                std::uint64_t contentRevision = 0);
// The content laid out as a scroll view along `axes` lays it out and clipped to the frame, but never
// moved and without indicators: a static rendering of what would scroll.
View UnscrolledView(ScrollAxes axes, View content);

} // namespace tavlo::ui
