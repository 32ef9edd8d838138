// The list keeps what scrolling tells it (the visible part, the rows' ends, what it reported) in
// a box that no evaluation watches, and a small state that it sets only when the window of built
// rows must move: that is the one thing a scroll re-evaluates.
#include "Platform/UI/LazyRowList.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/State.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavlo::ui {

// Until a list is attached and laid out, the row's position is unknown and the id waits. It
// replaces a waiting offset, as setOffset replaces a waiting id, so the latest wish wins and at
// most one is pending.
void LazyRowListScroller::scrollTo(const std::string& id)
{
    if (!attachment_.offsetShowing || !geometry_) {
        pendingID_ = id;
        pendingOffset_.reset();
        return;
    }
    // No offset means the row is already in view or is not found, and then nothing moves.
    if (const std::optional<double> offset = attachment_.offsetShowing(id))
        attachment_.request(*offset);
}

void LazyRowListScroller::setOffset(double offset)
{
    if (!attachment_.request || !geometry_) {
        pendingOffset_ = offset;
        pendingID_.reset();
        return;
    }
    attachment_.request(offset);
}

void LazyRowListScroller::attach(Attachment attachment)
{
    attachment_ = std::move(attachment);
}

// The geometry is stored first, since scrollTo and setOffset would otherwise put the wish back to
// waiting. The exchange empties each wish before it is served, so it is served once.
void LazyRowListScroller::layoutDidChange(const LazyRowListGeometry& geometry)
{
    geometry_ = geometry;
    if (const std::optional<std::string> id = std::exchange(pendingID_, std::nullopt))
        scrollTo(*id);
    if (const std::optional<double> offset = std::exchange(pendingOffset_, std::nullopt))
        setOffset(*offset);
}

// Needs `ends` in ascending order for its binary searches, and returns a half-open range of rows.
// With ends 10, 20, 30, the range 10 to 20 gives {1, 2}: rows that merely touch it do not count.
std::pair<std::size_t, std::size_t> rowsMeeting(const std::vector<double>& ends, double top, double bottom)
{
    // Row i meets the range when it ends below `top` and starts above `bottom`; the row at which
    // the ends first reach `bottom` is the last to start above it.
    const auto first = static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), top) - ends.begin());
    // The range lies wholly above the first row or below the last; the result is empty but still a
    // valid position.
    if (bottom <= 0 || first >= ends.size())
        return {first, first};
    const auto reaching = static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), bottom) - ends.begin());
    return {first, std::max(first, std::min(ends.size(), reaching + 1))};
}

namespace {

// The share of a row's height that must show for it to count as fully visible: 98 of 100 points
// are enough.
constexpr double fullyVisibleShare = 0.98;

// Shared by pointer between the body and the scroll callback, which change it in place; doing so
// sets no state and so causes no evaluation.
struct Tracking {
    const LazyRowSource* source = nullptr;
    // The bottom of each row measured from the top of the first, without the top inset.
    std::vector<double> ends;
    std::optional<Rect> visible;
    // The rows the last evaluation built; the callback compares against it to see whether others
    // are needed.
    std::pair<std::size_t, std::size_t> window{0, 0};
    std::optional<std::vector<std::string>> reportedIDs;
    std::optional<LazyRowListGeometry> reportedGeometry;
    std::uint64_t serial = 0;

    double startOf(std::size_t index) const { return index == 0 ? 0 : ends[index - 1]; }
    double total() const { return ends.empty() ? 0 : ends.back(); }
};

// The visible part plus one height of it on either side: with no inset, 600 to 1000 on screen
// builds the rows meeting 200 to 1400. Subtracting the inset turns content coordinates into those
// of `ends`.
std::pair<std::size_t, std::size_t> windowOf(const Tracking& tracking, const LazyRowListLayout& layout)
{
    // Before the first layout the list is taken to stand at its top with the assumed height, so
    // the first evaluation already has rows to show.
    const Rect visible = tracking.visible.value_or(Rect{{0, 0}, {0, layout.assumedVisibleHeight}});
    const double height = visible.height() > 0 ? visible.height() : layout.assumedVisibleHeight;
    return rowsMeeting(tracking.ends, visible.minY() - height - layout.topInset, visible.maxY() + height - layout.topInset);
}

// Requires a known visible part; the callback stores it before calling.
std::vector<std::string> fullyVisibleIDs(const Tracking& tracking, const LazyRowSource& source, const LazyRowListLayout& layout)
{
    const Rect& visible = *tracking.visible;
    const double top = visible.minY() - layout.topInset;
    const double bottom = visible.maxY() - layout.topInset;
    const auto [first, last] = rowsMeeting(tracking.ends, top, bottom);
    std::vector<std::string> ids;
    for (std::size_t index = first; index < last; ++index) {
        const double start = tracking.startOf(index);
        const double end = tracking.ends[index];
        const double shown = std::min(end, bottom) - std::max(start, top);
        // Rows without height are never reported; they would otherwise pass with 0 shown of 0.
        if (end > start && shown >= fullyVisibleShare * (end - start))
            ids.push_back(source.idOf(index));
    }
    return ids;
}

// Stands in for rows that are not built, so that the content keeps its full height and the built
// rows keep their positions.
View room(double height)
{
    return Rectangle().fill(Color{0, 0, 0, 0}).frame(FixedFrame{.width = 0, .height = std::max(0.0, height)}).accessibilityHidden(true);
}

struct LazyRowListView {
    std::shared_ptr<const LazyRowSource> source;
    LazyRowListLayout layout;
    std::shared_ptr<LazyRowListScroller> scroller;

    View body(Context& context) const
    {
        const std::shared_ptr<Tracking> tracking = *context.state(std::make_shared<Tracking>());
        const State<std::pair<std::size_t, std::size_t>> windowTick = context.state(std::pair<std::size_t, std::size_t>{0, 0});
        const State<ScrollOffsetRequest> request = context.state(ScrollOffsetRequest{});
        // The ends are recomputed only for another source, not each time the window moves, as this
        // asks for the height of every row.
        if (tracking->source != source.get()) {
            tracking->source = source.get();
            tracking->ends.clear();
            tracking->ends.reserve(source->count);
            double y = 0;
            // Negative heights count as 0 to keep the ends ascending: 40, -5, 60 gives 40, 40,
            // 100.
            for (std::size_t index = 0; index < source->count; ++index)
                tracking->ends.push_back(y += std::max(0.0, source->heightOf(index)));
            // Makes the next layout report the visible ids for the new source even if they are the
            // same as before.
            tracking->reportedIDs.reset();
        }
        // Derived from the tracked position; the value in `windowTick` is never read here, as
        // setting it serves only to bring about this evaluation.
        tracking->window = windowOf(*tracking, layout);
        attachScroller(tracking, request);

        const auto [first, last] = tracking->window;
        std::vector<KeyedView> rows;
        // Four rows of 50 with an inset of 10 and the window {1, 3} give 60 above, 100 of rows and
        // 50 below: 210, whatever the window.
        rows.push_back({ViewID("above"), room(layout.topInset + tracking->startOf(first))});
        for (std::size_t index = first; index < last; ++index) {
            const double height = tracking->ends[index] - tracking->startOf(index);
            rows.push_back({ViewID(source->idOf(index)),
                            source->rowAt(index)
                                .frame(FixedFrame{.height = height})
                                .frame(FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::leading})
                                .onAppear([source = source, index] {
                                    if (source->onRowBuilt)
                                        source->onRowBuilt(index);
                                })});
        }
        rows.push_back({ViewID("below"), room(tracking->total() - (last == 0 ? 0 : tracking->ends[last - 1]))});

        const View content = VStack(VStackLayout{.alignment = HorizontalAlignment::leading, .spacing = 0}, {ForEach(std::move(rows))});
        return ScrollView(
            ScrollAxes::vertical, content,
            [tracking, windowTick, source = source, layout = layout, scroller = scroller](Rect visible) {
                // Stored before the scroller is told, because a waiting scrollTo is served there
                // and reads the visible part through offsetShowing.
                tracking->visible = visible;
                const LazyRowListGeometry geometry{visible.minY(), visible.height()};
                scroller->layoutDidChange(geometry);
                if (tracking->reportedGeometry != geometry) {
                    tracking->reportedGeometry = geometry;
                    if (source->onGeometryChange)
                        source->onGeometryChange(geometry);
                }
                std::vector<std::string> ids = fullyVisibleIDs(*tracking, *source, layout);
                // Layouts that leave the same rows fully visible are not reported again.
                if (tracking->reportedIDs != ids) {
                    tracking->reportedIDs = ids;
                    if (source->onVisibleIDsChange)
                        source->onVisibleIDsChange(ids);
                }
                const auto window = windowOf(*tracking, layout);
                // Scrolling within the same window of rows ends here without a new evaluation.
                if (window != tracking->window)
                    windowTick.set(window);
            },
            *request);
    }

    // Runs at each evaluation, so the scroller works with the current source and layout.
    void attachScroller(const std::shared_ptr<Tracking>& tracking, const State<ScrollOffsetRequest>& request) const
    {
        // The scroller may outlive the list; holding the tracking weakly lets it go with the list,
        // after which both functions do nothing.
        const std::weak_ptr<Tracking> weak = tracking;
        scroller->attach({
            .offsetShowing = [weak, source = source, layout = layout](const std::string& id) -> std::optional<double> {
                const std::shared_ptr<Tracking> alive = weak.lock();
                if (!alive || !alive->visible)
                    return std::nullopt;
                for (std::size_t index = 0; index < source->count && index < alive->ends.size(); ++index) {
                    if (source->idOf(index) != id)
                        continue;
                    const double top = layout.topInset + alive->startOf(index);
                    const double bottom = layout.topInset + alive->ends[index];
                    const double offset = alive->visible->minY();
                    const double height = alive->visible->height();
                    // The smallest move that shows the row: with 100 to 300 visible, a row at 60
                    // to 110 gives 60, and one at 280 to 340 gives 340 - 200 = 140.
                    if (top < offset)
                        return top;
                    if (bottom > offset + height)
                        return bottom - height;
                    return std::nullopt;
                }
                return std::nullopt;
            },
            .request = [weak, request](double offset) {
                // Counting up before use makes the first serial 1, as 0 asks for nothing, and lets
                // a repeated request for the same offset count as new.
                if (const std::shared_ptr<Tracking> alive = weak.lock())
                    request.set(ScrollOffsetRequest{offset, ++alive->serial});
            },
        });
    }

    bool operator==(const LazyRowListView& other) const
    {
        return source == other.source && scroller == other.scroller && layout.topInset == other.layout.topInset
               && layout.assumedVisibleHeight == other.layout.assumedVisibleHeight;
    }
};

} // namespace

View LazyRowList(std::shared_ptr<const LazyRowSource> source, LazyRowListLayout layout, std::shared_ptr<LazyRowListScroller> scroller)
{
    return LazyRowListView{std::move(source), layout, std::move(scroller)};
}

} // namespace tavlo::ui
