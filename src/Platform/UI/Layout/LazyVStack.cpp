// The visible part reaches a stack through the environment: the tracking scroll view keeps it in
// its state and writes it over its content, named as a coordinate space there; each stack learns
// where it lies in that space from its own geometry, and its rows' heights from theirs, after
// each layout, and uses them when the visible part next moves and the stack builds the rows
// then near it.
#include "Platform/UI/Layout/LazyVStack.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Layout/ZStack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace tavlo::ui {
namespace {

constexpr const char* scrolledContent = "lazy.scrolledContent";

struct TrackingScroll {
    ScrollAxes axes;
    View content;

    View body(Context& context) const
    {
        // Until the first layout tells, the top of the content is taken to be on screen, so the
        // first frame builds the first rows only rather than every row.
        const State<Rect> visible = context.state(Rect{});
        return ScrollView(axes, content.coordinateSpace(scrolledContent).environment(env::scrollVisibleRect, std::optional(*visible)),
                          [visible](Rect rect) { visible.set(rect); });
    }

    bool operator==(const TrackingScroll&) const = default;
};

// What a stack learnt from its last layout: where it lies in the scrolled content and how high
// each row it built was (NaN for rows never built).
struct Measured {
    Point origin;
    std::vector<double> heights;
};

// The room of rows not built.
View gap(double height)
{
    return Rectangle().fill(Color{0, 0, 0, 0}).frame(FixedFrame{.width = 0, .height = std::max(0.0, height)}).accessibilityHidden(true);
}

struct LazyRows {
    LazyVStackLayout layout;
    std::vector<View> rows;
    View header;

    View body(Context& context) const
    {
        const std::optional<Rect> visible = context.environment(env::scrollVisibleRect);
        const bool hasHeader = header.node() != nullptr;
        if (!visible) {
            std::vector<View> all;
            if (hasHeader)
                all.push_back(header);
            all.insert(all.end(), rows.begin(), rows.end());
            return VStack({.alignment = layout.alignment, .spacing = layout.spacing}, std::move(all));
        }
        // Kept across evaluations and written by the layouts' reports without asking for another
        // evaluation: what they learn is used when the visible part next moves.
        const std::shared_ptr<Measured> measured = *context.state(std::make_shared<Measured>());
        measured->heights.resize(rows.size(), std::nan(""));
        const Measured& known = *measured;
        const auto heightOf = [&](std::size_t index) {
            return std::isnan(known.heights[index]) ? layout.estimatedRowHeight : known.heights[index];
        };

        const double top = visible->minY() - known.origin.y - layout.overscan;
        const double bottom = visible->maxY() - known.origin.y + layout.overscan;
        std::size_t first = 0;
        double y = 0;
        while (first < rows.size() && y + heightOf(first) < top) {
            y += heightOf(first) + layout.spacing;
            ++first;
        }
        const double above = y;
        std::size_t last = first;
        while (last < rows.size() && y <= bottom) {
            y += heightOf(last) + layout.spacing;
            ++last;
        }
        double below = 0;
        for (std::size_t index = last; index < rows.size(); ++index)
            below += heightOf(index) + layout.spacing;

        std::vector<KeyedView> built;
        if (hasHeader)
            built.push_back({ViewID("header"), header.opacity(0).allowsHitTesting(false).accessibilityHidden(true)});
        if (first > 0)
            built.push_back({ViewID("above"), gap(above - layout.spacing)});
        for (std::size_t index = first; index < last; ++index) {
            built.push_back(
                {ViewID(static_cast<std::int64_t>(index)), rows[index].onGeometry(scrolledContent, [measured, index](Rect frame) {
                     if (index < measured->heights.size())
                         measured->heights[index] = frame.height();
                 })});
        }
        if (last < rows.size())
            built.push_back({ViewID("below"), gap(below - layout.spacing)});

        View stack = VStack({.alignment = layout.alignment, .spacing = layout.spacing}, {ForEach(std::move(built))})
                         .onGeometry(scrolledContent, [measured](Rect frame) { measured->origin = frame.origin; });
        if (!hasHeader)
            return stack;
        // The header stays at the top of the visible part while the rows scroll up under it.
        const double pinned = std::max(0.0, visible->minY() - known.origin.y);
        return stack.overlay(header.offset(0, pinned), Alignment::topLeading);
    }

    bool operator==(const LazyRows& other) const
    {
        return layout.alignment == other.layout.alignment && layout.spacing == other.layout.spacing
            && layout.estimatedRowHeight == other.layout.estimatedRowHeight && layout.overscan == other.layout.overscan
            && rows == other.rows && header == other.header;
    }
};

} // namespace

View LazyVStack(LazyVStackLayout layout, std::vector<View> rows, View pinnedHeader)
{
    return LazyRows{layout, std::move(rows), std::move(pinnedHeader)};
}

View TrackingScrollView(ScrollAxes axes, View content)
{
    return TrackingScroll{axes, std::move(content)};
}

} // namespace tavlo::ui
