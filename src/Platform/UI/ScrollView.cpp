// The offset lives in the element; scrolling changes it and the next layout places the content
// anew (measurements are remembered, so that layout only places).
#include "Platform/UI/ScrollView.h"

#include "Platform/UI/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/LayoutPass.h"
#include "Platform/UI/Placement.h"
#include "Platform/UI/ShapeOutline.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavlo::ui {
namespace {

constexpr double indicatorWidth = 5;
constexpr double indicatorInset = 2;
constexpr double indicatorMinimumLength = 20;

// What one layout leaves for the events and drawing after it: `place` writes the heights, `scroll`
// and `draw` read them. Before the first placement all are 0, so there is nowhere to scroll.
struct Scrolling final : ElementState {
    double offset = 0;
    double contentHeight = 0;
    double viewportHeight = 0;
    std::optional<Rect> reportedVisibleRect;

    double maximumOffset() const { return std::max(0.0, contentHeight - viewportHeight); }
};

// An open or infinite offer takes the wanted length, since a view of infinite size could not be
// placed.
double resolvedLength(std::optional<double> offered, double wanted)
{
    if (!offered || std::isinf(*offered))
        return wanted;
    return *offered;
}

class ScrollViewNode final : public ModifierNode {
public:
    ScrollViewNode(View content, std::function<void(Rect)> onVisibleRectChange)
        : ModifierNode(std::move(content)), onVisibleRectChange_(std::move(onVisibleRectChange))
    {
    }

    std::string_view kind() const override { return "ScrollView"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        // The height is left open so that the content reports all of it; the view then takes no
        // more than it was offered. Content 500 high in an offer of 300 gives 300, content 100
        // high gives 100.
        Size content = pass.measure(onlyChild(element), Proposal{proposal.width, std::nullopt});
        double width = resolvedLength(proposal.width, content.width);
        return {width, std::min(content.height, resolvedLength(proposal.height, content.height))};
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        Element& content = onlyChild(element);
        // Measured again at the frame's width, which need not be the width `measure` was offered.
        Size contentSize = pass.measure(content, Proposal{frame.width(), std::nullopt});
        auto& scrolling = element.state<Scrolling>();
        scrolling.contentHeight = contentSize.height;
        scrolling.viewportHeight = frame.height();
        // The content may have shrunk or the frame grown since the last scroll. With a frame of
        // 300, offset 200 is the end of content 500 high; once that is 400 high, the offset falls
        // to 100 rather than leave a gap below.
        scrolling.offset = std::clamp(scrolling.offset, 0.0, scrolling.maximumOffset());
        pass.place(content, Rect{{frame.minX(), frame.minY() - scrolling.offset}, {frame.width(), contentSize.height}});

        // In the content's own coordinates: its top is 0, wherever the frame lies.
        Rect visible{{0, scrolling.offset}, frame.size};
        // An unchanged rectangle is not reported again, so a handler that causes another layout is
        // not called endlessly. The first placement finds no earlier report and so reports.
        if (!onVisibleRectChange_ || scrolling.reportedVisibleRect == visible)
            return;
        scrolling.reportedVisibleRect = visible;
        // The callback is captured by copy, so the report does not depend on this node living
        // until it runs.
        pass.report([action = onVisibleRectChange_, visible] { action(visible); });
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        Path clip;
        clip.addRect(element.frame);
        builder.begin(ClipItem{clip});
        builder.drawChildren(element);
        builder.end();
        // The indicator comes after the clip has ended, above the content. A positive maximum
        // offset also keeps `drawIndicator` from dividing by zero.
        if (const auto* scrolling = element.existingState<Scrolling>(); scrolling != nullptr && scrolling->maximumOffset() > 0)
            drawIndicator(element, *scrolling, builder);
    }

    Element* hitTest(Element& element, Point point) const override
    {
        // Content scrolled out of sight still has frames outside this one, so the point is checked
        // against the viewport first.
        return element.frame.contains(point) ? hitTestChildren(element, point) : nullptr;
    }

    bool clipsToFrame() const override { return true; }

    bool scroll(Element& element, double delta) const override
    {
        auto& scrolling = element.state<Scrolling>();
        double offset = std::clamp(scrolling.offset + delta, 0.0, scrolling.maximumOffset());
        // At either end the clamp gives back the same offset, and false says that nothing moved.
        if (offset == scrolling.offset)
            return false;
        scrolling.offset = offset;
        return true;
    }

private:
    static void drawIndicator(const Element& element, const Scrolling& scrolling, DisplayListBuilder& builder)
    {
        const Rect& frame = element.frame;
        double track = frame.height() - 2 * indicatorInset;
        // The indicator is to its track as the viewport is to the content: a frame of 300 over
        // content of 600 has a track of 296 and a length of 148. Content of 6000 would give 14.8,
        // raised to 20.
        double length = std::max(indicatorMinimumLength, track * frame.height() / scrolling.contentHeight);
        // Only the track less the indicator's length is travelled, so the largest offset ends at
        // the bottom inset. In the example of 600, offset 150 of 300 puts the top 2 + 74 = 76
        // below the frame's.
        double top = frame.minY() + indicatorInset + (track - length) * scrolling.offset / scrolling.maximumOffset();
        bool rightToLeft = layoutDirectionOf(element) == LayoutDirection::rightToLeft;
        double x = rightToLeft ? frame.minX() + indicatorInset : frame.maxX() - indicatorInset - indicatorWidth;
        double ink = element.environment[env::colorScheme] == ColorScheme::dark ? 1 : 0;
        ShapeOutline capsule{.kind = ShapeOutline::Kind::capsule};
        builder.add(FillItem{capsule.path(Rect{{x, top}, {indicatorWidth, length}}), Color{ink, ink, ink, 0.35}});
    }

    std::function<void(Rect)> onVisibleRectChange_;
};

} // namespace

View ScrollView(View content, std::function<void(Rect)> onVisibleRectChange)
{
    return View(std::make_shared<const ScrollViewNode>(std::move(content), std::move(onVisibleRectChange)));
}

} // namespace tavlo::ui
