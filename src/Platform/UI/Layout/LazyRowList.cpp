// The list keeps what scrolling tells it (the visible part, the rows' ends, what it reported) in
// a box that no evaluation watches, and a small state that it sets only when the window of built
// rows must move: that is the one thing a scroll re-evaluates. The same box keeps the view each
// built row was made as: evaluation leaves alone a place whose view is the very one it had, so a
// row that stays in the window costs its stack one remembered measurement and nothing else.
//
// Under an animated change a row plays its transition only when it joins or leaves the list itself:
// one that merely comes into the built window or falls out of it was there all along, so it shows
// or goes at once. Which rows the list held before is asked only then, so a change without
// animation never lists the rows' ids.
#include "Platform/UI/Layout/LazyRowList.h"

#include "Platform/UI/Accessibility/UnbuiltListItems.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/HorizontalScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tavlo::ui {

void LazyRowListScroller::scrollTo(const std::string& id)
{
    if (!attachment_.offsetShowing || !geometry_) {
        pendingID_ = id;
        pendingOffset_.reset();
        return;
    }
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

void LazyRowListScroller::layoutDidChange(const LazyRowListGeometry& geometry)
{
    geometry_ = geometry;
    if (const std::optional<std::string> id = std::exchange(pendingID_, std::nullopt))
        scrollTo(*id);
    if (const std::optional<double> offset = std::exchange(pendingOffset_, std::nullopt))
        setOffset(*offset);
}

std::pair<std::size_t, std::size_t> rowsMeeting(const std::vector<double>& ends, double top, double bottom)
{
    // Row i meets the range when it ends below `top` and starts above `bottom`; the row at which
    // the ends first reach `bottom` is the last to start above it.
    const auto first = static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), top) - ends.begin());
    if (bottom <= 0 || first >= ends.size())
        return {first, first};
    const auto reaching = static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), bottom) - ends.begin());
    return {first, std::max(first, std::min(ends.size(), reaching + 1))};
}

std::shared_ptr<const LazyRowSource> twoRowColumns(std::shared_ptr<const LazyRowSource> items, double rowHeight, double rowSpacing)
{
    auto columns = std::make_shared<LazyRowSource>();
    columns->count = (items->count + 1) / 2;
    const auto itemsOf = [items](std::size_t column) {
        std::vector<std::size_t> indexes{2 * column};
        if (2 * column + 1 < items->count)
            indexes.push_back(2 * column + 1);
        return indexes;
    };
    columns->lengthOf = [items, itemsOf](std::size_t column) {
        double width = 0;
        for (const std::size_t index : itemsOf(column))
            width = std::max(width, items->lengthOf(index));
        return width;
    };
    columns->idOf = [items](std::size_t column) { return items->idOf(2 * column); };
    columns->rowAt = [items, itemsOf, rowHeight, rowSpacing](std::size_t column) {
        std::vector<View> cells;
        for (const std::size_t index : itemsOf(column))
            cells.push_back(View(items->rowAt(index)).id(ViewID(items->idOf(index))).frame(FixedFrame{.height = rowHeight}));
        return View(VStack(VStackLayout{.alignment = HorizontalAlignment::center, .spacing = rowSpacing}, std::move(cells)));
    };
    if (items->listItemsIn)
        columns->listItemsIn = [items, itemsOf](std::size_t column) {
            std::size_t held = 0;
            for (const std::size_t index : itemsOf(column))
                held += items->listItemsIn(index);
            return held;
        };
    if (items->onRowBuilt)
        columns->onRowBuilt = [items, itemsOf](std::size_t column) {
            for (const std::size_t index : itemsOf(column))
                items->onRowBuilt(index);
        };
    if (items->onVisibleIDsChange)
        columns->onVisibleIDsChange = [items](const std::vector<std::string>& columnIDs) {
            // A column shows whole or not at all: both of its items count as visible with it.
            std::unordered_map<std::string, std::size_t> columnOfID;
            for (std::size_t column = 0; 2 * column < items->count; ++column)
                columnOfID.emplace(items->idOf(2 * column), column);
            std::vector<std::string> ids;
            for (const std::string& id : columnIDs) {
                const auto found = columnOfID.find(id);
                if (found == columnOfID.end())
                    continue;
                ids.push_back(id);
                if (2 * found->second + 1 < items->count)
                    ids.push_back(items->idOf(2 * found->second + 1));
            }
            items->onVisibleIDsChange(ids);
        };
    columns->onGeometryChange = items->onGeometryChange;
    return columns;
}

namespace {

constexpr double fullyVisibleShare = 0.98;

// A span along the list's axis.
struct Span {
    double start = 0;
    double length = 0;

    double end() const { return start + length; }
    bool operator==(const Span&) const = default;
};

std::unordered_set<std::string> idsOf(const LazyRowSource& source)
{
    std::unordered_set<std::string> ids;
    ids.reserve(source.count);
    for (std::size_t index = 0; index < source.count; ++index)
        ids.insert(source.idOf(index));
    return ids;
}

struct Tracking {
    std::shared_ptr<const LazyRowSource> source;
    // The rows before the evaluation that brought the present ones; kept only until the next.
    std::shared_ptr<const LazyRowSource> previous;
    // The present rows only extend the previous ones: those all stay, and the rest joined.
    bool previousExtended = false;
    std::optional<std::unordered_set<std::string>> previousIDs;
    std::optional<std::unordered_set<std::string>> presentIDs;
    // Counts the sources that were not extensions of the one before: a row built under the
    // present count is listed still, whatever was appended since.
    std::uint64_t generation = 0;
    // The rows built for the window, by index, as the views they were made as (their frames and
    // gaps included); only while the source, or its extensions, and the layout stay.
    std::unordered_map<std::size_t, View> built;
    std::optional<LazyRowListLayout> builtLayout;
    // Where each row's slot ends: the row and the spacing after it.
    std::vector<double> ends;
    std::vector<double> lengths;
    std::optional<Span> visible;
    std::pair<std::size_t, std::size_t> window{0, 0};
    std::optional<std::vector<std::string>> reportedIDs;
    std::optional<LazyRowListGeometry> reportedGeometry;
    std::uint64_t serial = 0;

    double startOf(std::size_t index) const { return index == 0 ? 0 : ends[index - 1]; }
    double endOf(std::size_t index) const { return startOf(index) + lengths[index]; }
    double total() const { return lengths.empty() ? 0 : endOf(lengths.size() - 1); }

    // Whether a row now built joined the list in this evaluation rather than the window.
    bool joined(std::size_t index, const std::string& id)
    {
        if (!previous)
            return false;
        if (previousExtended)
            return index >= previous->count;
        if (!previousIDs)
            previousIDs = idsOf(*previous);
        return !previousIDs->contains(id);
    }

    // Whether a row built in `builtIn` (a generation) is still among the rows.
    bool lists(std::uint64_t builtIn, const std::string& id)
    {
        if (builtIn == generation)
            return true;
        if (!presentIDs)
            presentIDs = idsOf(*source);
        return presentIDs->contains(id);
    }

    // Takes the rows of `next`: only their places past the rows kept when it extends the present
    // ones, all of them otherwise.
    void takeSource(const std::shared_ptr<const LazyRowSource>& next, double spacing)
    {
        const bool extending = source && next->extends.lock() == source && next->count >= source->count;
        previous = std::exchange(source, next);
        previousExtended = extending;
        presentIDs.reset();
        std::size_t kept = 0;
        if (extending) {
            kept = previous->count;
            // The last row kept gains the spacing after it once rows follow.
            if (kept > 0 && kept < next->count && spacing != 0) {
                ends[kept - 1] += spacing;
                built.erase(kept - 1);
            }
        } else {
            ++generation;
            built.clear();
            ends.clear();
            lengths.clear();
            reportedIDs.reset();
        }
        ends.reserve(next->count);
        lengths.reserve(next->count);
        double position = kept == 0 ? 0 : ends[kept - 1];
        for (std::size_t index = kept; index < next->count; ++index) {
            const double length = std::max(0.0, next->lengthOf(index));
            lengths.push_back(length);
            ends.push_back(position += length + (index + 1 < next->count ? spacing : 0));
        }
    }
};

bool isAnimated(const Evaluator& evaluator)
{
    return evaluator.animation() && !evaluator.animation()->isNone() && evaluator.animator().canAnimate();
}

// Around each built row: builds a row that only came into the window without the change's
// animation, and lets a row that only left the window go without its leaving transition. The
// tracking keeps the node among its built rows, so the node only looks the tracking up; once the
// list is gone its rows come and go as any view does.
class RowPresenceNode final : public PassThroughNode {
public:
    RowPresenceNode(View row, const std::shared_ptr<Tracking>& tracking, std::size_t index, std::string id)
        : PassThroughNode(std::move(row)), tracking_(tracking), index_(index), generation_(tracking->generation), id_(std::move(id))
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        const bool built = element.children.empty();
        const std::shared_ptr<Tracking> tracking = tracking_.lock();
        if (!built || !isAnimated(evaluator) || !tracking || tracking->joined(index_, id_)) {
            PassThroughNode::reconcile(element, evaluator);
            return;
        }
        std::optional<Animation> change = evaluator.animation();
        evaluator.setAnimation(std::nullopt);
        PassThroughNode::reconcile(element, evaluator);
        evaluator.setAnimation(std::move(change));
    }

    bool beginLeaving(Element& element, Element& departing, Evaluator& evaluator) const override
    {
        const std::shared_ptr<Tracking> tracking = tracking_.lock();
        if (!isAnimated(evaluator) || (tracking && tracking->lists(generation_, id_)))
            return false;
        return PassThroughNode::beginLeaving(element, departing, evaluator);
    }

private:
    std::weak_ptr<Tracking> tracking_;
    std::size_t index_;
    std::uint64_t generation_;
    std::string id_;
};

std::pair<std::size_t, std::size_t> windowOf(const Tracking& tracking, const LazyRowListLayout& layout)
{
    const Span visible = tracking.visible.value_or(Span{0, layout.assumedVisibleLength});
    const double length = visible.length > 0 ? visible.length : layout.assumedVisibleLength;
    const double ahead = layout.overscan.value_or(length);
    return rowsMeeting(tracking.ends, visible.start - ahead - layout.startInset, visible.end() + ahead - layout.startInset);
}

std::vector<std::string> fullyVisibleIDs(const Tracking& tracking, const LazyRowSource& source, const LazyRowListLayout& layout)
{
    const double top = tracking.visible->start - layout.startInset;
    const double bottom = tracking.visible->end() - layout.startInset;
    const auto [first, last] = rowsMeeting(tracking.ends, top, bottom);
    std::vector<std::string> ids;
    for (std::size_t index = first; index < last; ++index) {
        const double start = tracking.startOf(index);
        const double end = tracking.endOf(index);
        const double shown = std::min(end, bottom) - std::max(start, top);
        if (end > start && shown >= fullyVisibleShare * (end - start))
            ids.push_back(source.idOf(index));
    }
    return ids;
}

// The room of the rows [first, last) that are not built, standing in for the list's items among them.
View room(Axis axis, double length, const LazyRowSource& source, std::size_t first, std::size_t last)
{
    const double along = std::max(0.0, length);
    const FixedFrame frame = axis == Axis::vertical ? FixedFrame{.width = 0, .height = along} : FixedFrame{.width = along, .height = 0};
    const View empty = Rectangle().fill(Color{0, 0, 0, 0}).frame(frame).accessibilityHidden(true);
    if (!source.listItemsIn)
        return empty;
    std::size_t items = 0;
    for (std::size_t index = first; index < last; ++index)
        items += source.listItemsIn(index);
    return standingInForUnbuiltItems(empty, items);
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
        tracking->previous.reset();
        tracking->previousIDs.reset();
        if (tracking->builtLayout != layout) {
            tracking->builtLayout = layout;
            tracking->built.clear();
        }
        if (tracking->source != source)
            tracking->takeSource(source, layout.spacing);
        tracking->window = windowOf(*tracking, layout);
        attachScroller(tracking, request);

        const auto [first, last] = tracking->window;
        std::erase_if(tracking->built, [first = first, last = last](const auto& row) { return row.first < first || row.first >= last; });
        std::vector<KeyedView> rows;
        rows.reserve(last - first + 2);
        rows.push_back({ViewID("above"), room(layout.axis, layout.startInset + tracking->startOf(first), *source, 0, first)});
        for (std::size_t index = first; index < last; ++index) {
            std::string id = source->idOf(index);
            auto [kept, made] = tracking->built.try_emplace(index);
            if (made)
                kept->second = rowView(tracking, index, id);
            rows.push_back({ViewID(std::move(id)), kept->second});
        }
        const bool vertical = layout.axis == Axis::vertical;
        const double builtEnd = last == 0 ? 0 : tracking->ends[last - 1];
        rows.push_back({ViewID("below"), room(layout.axis, tracking->total() - builtEnd + layout.endInset, *source, last, source->count)});

        const auto onVisible = [tracking, windowTick, source = source, layout = layout, scroller = scroller](Span visible, double content,
                                                                                                             bool byUser) {
            // Laid out: the rows' change is behind, so the rows before it need not be kept.
            tracking->previous.reset();
            tracking->previousIDs.reset();
            tracking->visible = visible;
            const LazyRowListGeometry geometry{visible.start, visible.length, content, byUser};
            scroller->layoutDidChange(geometry);
            if (tracking->reportedGeometry != geometry) {
                tracking->reportedGeometry = geometry;
                if (source->onGeometryChange)
                    source->onGeometryChange(geometry);
            }
            std::vector<std::string> ids = fullyVisibleIDs(*tracking, *source, layout);
            if (tracking->reportedIDs != ids) {
                tracking->reportedIDs = ids;
                if (source->onVisibleIDsChange)
                    source->onVisibleIDsChange(ids);
            }
            const auto window = windowOf(*tracking, layout);
            if (window != tracking->window)
                windowTick.set(window);
        };
        if (vertical) {
            const View content = VStack(VStackLayout{.alignment = HorizontalAlignment::leading, .spacing = 0}, {ForEach(std::move(rows))});
            const double contentLength = layout.startInset + tracking->total() + layout.endInset;
            // Rows replaced while the list fills its view leave the view where it was: the new
            // generation has its rows on screen told all the same.
            return ScrollView(
                ScrollAxes::vertical, content,
                [onVisible, contentLength](Rect visible) {
                    onVisible({visible.minY(), visible.height()}, contentLength, false);
                },
                *request, tracking->generation);
        }
        const View content = HStack(HStackLayout{.alignment = VerticalAlignment::center, .spacing = 0}, {ForEach(std::move(rows))});
        return HorizontalScrollView(content,
                                    HorizontalScrollOptions{
                                        .offset = *request,
                                        .onGeometryChange =
                                            [onVisible](const HorizontalScrollGeometry& geometry, bool byUser) {
                                                onVisible({geometry.offset, geometry.containerWidth}, geometry.contentWidth, byUser);
                                            },
                                    });
    }

    // A row as the list lays it out: in a slot of its length, the spacing after it included.
    View rowView(const std::shared_ptr<Tracking>& tracking, std::size_t index, const std::string& id) const
    {
        const double length = tracking->lengths[index];
        const bool vertical = layout.axis == Axis::vertical;
        const View sized = vertical
            ? source->rowAt(index)
                  .frame(FixedFrame{.height = length})
                  .frame(FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::leading})
            : source->rowAt(index)
                  .frame(FixedFrame{.width = length})
                  .frame(FrameLimits{.maxHeight = std::numeric_limits<double>::infinity()});
        // The spacing after a row belongs to its slot, so the rows stand `spacing` apart.
        const double trailing = index + 1 < source->count ? layout.spacing : 0;
        const EdgeInsets gap = vertical ? EdgeInsets{.bottom = trailing} : EdgeInsets{.trailing = trailing};
        const View slot = sized.padding(gap).onAppear([source = source, index] {
            if (source->onRowBuilt)
                source->onRowBuilt(index);
        });
        return View(std::make_shared<const RowPresenceNode>(slot, tracking, index, id));
    }

    void attachScroller(const std::shared_ptr<Tracking>& tracking, const State<ScrollOffsetRequest>& request) const
    {
        const std::weak_ptr<Tracking> weak = tracking;
        scroller->attach({
            .offsetShowing = [weak, source = source, layout = layout](const std::string& id) -> std::optional<double> {
                const std::shared_ptr<Tracking> alive = weak.lock();
                if (!alive || !alive->visible)
                    return std::nullopt;
                for (std::size_t index = 0; index < source->count && index < alive->lengths.size(); ++index) {
                    if (source->idOf(index) != id)
                        continue;
                    const double top = layout.startInset + alive->startOf(index);
                    const double bottom = layout.startInset + alive->endOf(index);
                    const double offset = alive->visible->start;
                    const double length = alive->visible->length;
                    if (top < offset)
                        return top;
                    if (bottom > offset + length)
                        return bottom - length;
                    return std::nullopt;
                }
                return std::nullopt;
            },
            .request =
                [weak, request](double offset) {
                    if (const std::shared_ptr<Tracking> alive = weak.lock())
                        request.set(ScrollOffsetRequest{offset, ++alive->serial});
                },
        });
    }

    bool operator==(const LazyRowListView& other) const
    {
        return source == other.source && scroller == other.scroller && layout == other.layout;
    }
};

} // namespace

View LazyRowList(std::shared_ptr<const LazyRowSource> source, LazyRowListLayout layout, std::shared_ptr<LazyRowListScroller> scroller)
{
    return LazyRowListView{std::move(source), layout, std::move(scroller)};
}

} // namespace tavlo::ui
