// The offset lives in the element; scrolling changes it and the next layout places the content
// anew (measurements are remembered, so that layout only places).
#include "Platform/UI/Layout/ScrollView.h"

#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/Drawing/ShapeOutline.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavlo::ui {
namespace {

// Shows a frame-sized window onto content that may be longer, clips it and draws bars over it. The
// node only describes the view; what changes is in the element's Scrolling state, which place,
// scroll and draw share. place brings each track up to date with the current lengths, positions
// the content and reports the visible part when it changed. scroll and draw then work from the
// lengths that placement left, so both depend on a layout having run.
constexpr double indicatorWidth = 5;
constexpr double indicatorInset = 2;
constexpr double indicatorMinimumLength = 20;
// Ties the room declared elsewhere to the bar drawn here, with an inset on both sides: 5 + 2 * 2 =
// 9. Changing one without the other stops the build.
static_assert(scrollIndicatorRoom == indicatorWidth + 2 * indicatorInset);

// One axis of the scrolled content: how far it moved, how long it is and how much of it shows.
struct ScrollTrack {
    double offset = 0;
    double content = 0;
    double viewport = 0;

    // Zero when the content fits, which also means no scrolling and no bar on this axis.
    double maximumOffset() const { return std::max(0.0, content - viewport); }
    void fit(double contentLength, double viewportLength)
    {
        content = contentLength;
        viewport = viewportLength;
        // Runs after both lengths are set, since maximumOffset reads them. If the content shrinks
        // to 500 in a viewport of 400, an offset of 300 falls back to 100.
        offset = std::clamp(offset, 0.0, maximumOffset());
    }
};

struct Scrolling final : ElementState {
    ScrollTrack vertical;
    ScrollTrack horizontal;
    // Empty until the first report, so the first placement with a callback reports whatever the
    // rectangle is.
    std::optional<Rect> reportedVisibleRect;
    std::uint64_t reportedRevision = 0;
    // The serial of the last request applied; place takes serial 0 to mean no request.
    std::uint64_t servedRequest = 0;
};

// A missing or infinite offer sets no real limit, so the wanted length stands; a finite offer
// wins, even 0.
double resolvedLength(std::optional<double> offered, double wanted)
{
    if (!offered || std::isinf(*offered))
        return wanted;
    return *offered;
}

// Serves both scrolling and unscrolled views: with scrolls_ false, layout and clipping stay the
// same, but scroll refuses and no bars are drawn.
class ScrollViewNode final : public ModifierNode {
public:
    ScrollViewNode(ScrollAxes axes, bool scrolls, View content, std::function<void(Rect)> onVisibleRectChange,
                   ScrollOffsetRequest request = {}, std::uint64_t contentRevision = 0)
        : ModifierNode(std::move(content)), axes_(axes), scrolls_(scrolls), onVisibleRectChange_(std::move(onVisibleRectChange)),
          request_(request), contentRevision_(contentRevision)
    {
    }

    std::string_view kind() const override { return scrolls_ ? "ScrollView" : "UnscrolledView"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        Size content = pass.measure(onlyChild(element), contentProposal(proposal.width, proposal.height));
        // On a scrolling axis the view shrinks to short content but never exceeds a finite offer:
        // content 300 answers 200 when offered 200, and 300 when offered 500. On the other axis it
        // takes the finite offer whole.
        double width = scrollsHorizontally() ? std::min(content.width, resolvedLength(proposal.width, content.width))
                                             : resolvedLength(proposal.width, content.width);
        double height = scrollsVertically() ? std::min(content.height, resolvedLength(proposal.height, content.height))
                                            : resolvedLength(proposal.height, content.height);
        return {width, height};
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        Element& content = onlyChild(element);
        Size contentSize = pass.measure(content, contentProposal(frame.width(), frame.height()));
        // An axis that doesn't scroll gets exactly the frame's length, so its maximum offset is 0
        // and fit holds its offset at 0.
        if (!scrollsHorizontally())
            contentSize.width = frame.width();
        if (!scrollsVertically())
            contentSize.height = frame.height();
        auto& scrolling = element.state<Scrolling>();
        // Each serial is applied once; otherwise every layout would undo the user's scrolling
        // since. The test is for a different serial, not a higher one. Only the vertical offset is
        // set, and before fit, which brings an offset out of range back to the ends.
        if (request_.serial != 0 && request_.serial != scrolling.servedRequest) {
            scrolling.servedRequest = request_.serial;
            scrolling.vertical.offset = request_.offset;
        }
        scrolling.vertical.fit(contentSize.height, frame.height());
        scrolling.horizontal.fit(contentSize.width, frame.width());
        // Sideways scrolling moves the content towards the leading edge, which lies on the left
        // only in a left-to-right layout.
        bool rightToLeft = layoutDirectionOf(element) == LayoutDirection::rightToLeft;
        // Frame 0 to 100, content 250 wide, offset 30: right to left x is -120, so 30 of the
        // content lies past the right edge; left to right x is -30.
        double x =
            rightToLeft ? frame.maxX() - contentSize.width + scrolling.horizontal.offset : frame.minX() - scrolling.horizontal.offset;
        pass.place(content, Rect{{x, frame.minY() - scrolling.vertical.offset}, contentSize});

        // Counted from the content's leading and top edges, so in a right-to-left layout its x
        // grows leftwards. It has the frame's size and can reach past content shorter than the
        // frame.
        Rect visible{{scrolling.horizontal.offset, scrolling.vertical.offset}, frame.size};
        // The revision lets a caller hear the same rectangle again after the content changed;
        // without it, an unmoved view would stay silent.
        if (!onVisibleRectChange_ || (scrolling.reportedVisibleRect == visible && scrolling.reportedRevision == contentRevision_))
            return;
        scrolling.reportedVisibleRect = visible;
        scrolling.reportedRevision = contentRevision_;
        // The action and rectangle are captured by value, so the report doesn't lean on this node
        // or this call's locals.
        pass.report([action = onVisibleRectChange_, visible] { action(visible); });
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        Path clip;
        clip.addRect(element.frame);
        builder.begin(ClipItem{clip});
        builder.drawKeptChildren(element);
        // The clip ends before the bars, which are drawn last so that they lie over the content.
        builder.end();
        const auto* scrolling = element.existingState<Scrolling>();
        if (scrolling == nullptr || !scrolls_)
            return;
        if (scrolling->vertical.maximumOffset() > 0)
            drawIndicator(element, scrolling->vertical, Axis::vertical, builder);
        if (scrolling->horizontal.maximumOffset() > 0)
            drawIndicator(element, scrolling->horizontal, Axis::horizontal, builder);
    }

    // The whole frame takes the pointer, so the wheel scrolls over blank parts of the content too.
    Element* hitTest(Element& element, Point point) const override
    {
        // Scrolled content can extend beyond the frame, so points outside are turned away before
        // the children are asked.
        if (!element.frame.contains(point))
            return nullptr;
        Element* child = hitTestChildren(element, point);
        return child != nullptr ? child : &element;
    }

    bool clipsToFrame() const override { return true; }

    bool scroll(Element& element, double delta, Axis axis) const override
    {
        if (!scrolls_ || (axis == Axis::vertical && !scrollsVertically()) || (axis == Axis::horizontal && !scrollsHorizontally()))
            return false;
        auto& scrolling = element.state<Scrolling>();
        ScrollTrack& track = axis == Axis::vertical ? scrolling.vertical : scrolling.horizontal;
        // The limit comes from the last placement; before the first it is 0 and nothing moves.
        // With offset 90 and maximum 100, a delta of 30 stops at 100 and answers true; the next
        // one answers false, as nothing moved.
        double offset = std::clamp(track.offset + delta, 0.0, track.maximumOffset());
        if (offset == track.offset)
            return false;
        track.offset = offset;
        return true;
    }

private:
    bool scrollsVertically() const { return axes_ != ScrollAxes::horizontal; }
    bool scrollsHorizontally() const { return axes_ != ScrollAxes::vertical; }

    Proposal contentProposal(std::optional<double> width, std::optional<double> height) const
    {
        // No length on a scrolling axis asks for the content's ideal one, which may exceed the
        // frame. measure and place both go through here, so the content is asked in the same way
        // each time.
        return Proposal{scrollsHorizontally() ? std::nullopt : width, scrollsVertically() ? std::nullopt : height};
    }

    // Call only when maximumOffset is above 0: the position divides by it, and that also keeps the
    // content length above 0.
    static void drawIndicator(const Element& element, const ScrollTrack& track, Axis axis, DisplayListBuilder& builder)
    {
        const Rect& frame = element.frame;
        double extent = axis == Axis::vertical ? frame.height() : frame.width();
        // The bar takes the share of its room that the viewport takes of the content: extent 200
        // and content 800 give 196 * 200 / 800 = 49. Content of 4000 would give 9.8, so the
        // minimum of 20 holds.
        double length = std::max(indicatorMinimumLength, (extent - 2 * indicatorInset) * extent / track.content);
        // Only the room the bar leaves free is travelled, so it ends at the inset: with length 49,
        // the full offset gives 2 + 147 = 149, and the bar stops at 198 of 200.
        double along = indicatorInset + (extent - 2 * indicatorInset - length) * track.offset / track.maximumOffset();
        Rect bar;
        if (axis == Axis::vertical) {
            bool rightToLeft = layoutDirectionOf(element) == LayoutDirection::rightToLeft;
            // The vertical bar keeps to the trailing edge, which is the left one in a
            // right-to-left layout.
            double x = rightToLeft ? frame.minX() + indicatorInset : frame.maxX() - indicatorInset - indicatorWidth;
            bar = Rect{{x, frame.minY() + along}, {indicatorWidth, length}};
        } else {
            bar = Rect{{frame.minX() + along, frame.maxY() - indicatorInset - indicatorWidth}, {length, indicatorWidth}};
        }
        double ink = element.environment[env::colorScheme] == ColorScheme::dark ? 1 : 0;
        ShapeOutline capsule{.kind = ShapeOutline::Kind::capsule};
        builder.add(FillItem{capsule.path(bar), Color{ink, ink, ink, 0.35}});
    }

    ScrollAxes axes_;
    bool scrolls_;
    std::function<void(Rect)> onVisibleRectChange_;
    ScrollOffsetRequest request_;
    std::uint64_t contentRevision_;
};

} // namespace

View ScrollView(View content, std::function<void(Rect)> onVisibleRectChange)
{
    return ScrollView(ScrollAxes::vertical, std::move(content), std::move(onVisibleRectChange));
}

View ScrollView(ScrollAxes axes, View content, std::function<void(Rect)> onVisibleRectChange)
{
    return View(std::make_shared<const ScrollViewNode>(axes, true, std::move(content), std::move(onVisibleRectChange)));
}

View ScrollView(ScrollAxes axes, View content, std::function<void(Rect)> onVisibleRectChange, ScrollOffsetRequest request,
                std::uint64_t contentRevision)
{
    return View(
        std::make_shared<const ScrollViewNode>(axes, true, std::move(content), std::move(onVisibleRectChange), request, contentRevision));
}

View UnscrolledView(ScrollAxes axes, View content)
{
    // Without a callback, place returns before it records or reports a visible rectangle.
    return View(std::make_shared<const ScrollViewNode>(axes, false, std::move(content), nullptr));
}

} // namespace tavlo::ui
