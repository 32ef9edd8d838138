// A vertical stack that, inside a scroll view that tells it what is on screen (`TrackingScrollView`),
// builds only the rows in or near the visible part: rows above and below it take the room of their
// height, measured when the row was last built, else estimated. Outside such a scroll view it
// builds every row, as a plain stack does.
//
// A pinned header leads the rows and stays on top of them while they scroll up under it; it moves
// sideways with them.
//
//     TrackingScrollView(ScrollAxes::vertical, LazyVStack({.estimatedRowHeight = 16}, rows))
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/View.h"

#include <optional>
#include <vector>

namespace tavlo::ui {

namespace env {
// The part of the content of the nearest tracking scroll view above that is on screen, in the
// content's coordinates; none outside one.
inline const EnvironmentKey<std::optional<Rect>> scrollVisibleRect{"scrollVisibleRect", std::nullopt};
} // namespace env

struct LazyVStackLayout {
    HorizontalAlignment alignment = HorizontalAlignment::leading;
    double spacing = 0;
    // The height of a row not built yet.
    double estimatedRowHeight = 20;
    // How far beyond the visible part rows are built, above and below.
    double overscan = 200;
};

View LazyVStack(LazyVStackLayout layout, std::vector<View> rows, View pinnedHeader = View());

// A scroll view that tells the lazy stacks inside it which part of its content is on screen.
View TrackingScrollView(ScrollAxes axes, View content);

} // namespace tavlo::ui
