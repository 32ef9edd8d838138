// The offset lives in the element; a served request changes it in place before the content is
// placed, so the first frame after a scope change already shows the target.
#include "Platform/UI/Layout/HorizontalScrollView.h"

#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavlo::ui {
namespace {

struct HorizontalScrolling final : ElementState {
    double offset = 0;
    double contentWidth = 0;
    double viewportWidth = 0;
    std::optional<std::uint64_t> servedRequest;
    std::uint64_t servedOffsetRequest = 0;
    std::optional<HorizontalScrollGeometry> reportedGeometry;
    bool movedByUser = false;
    // A request waiting for its target to be placed, which happens in this very pass.
    std::optional<ViewID> pendingTarget;

    double maximumOffset() const { return std::max(0.0, contentWidth - viewportWidth); }
};

// The laid-out element of the view given `id`: containers lay out what an identity wraps, so the
// frame is that of the first element inside it that was placed.
const Element* placedWithin(const Element& element)
{
    const Element* inner = &element;
    while (!inner->placed && inner->children.size() == 1)
        inner = inner->children.front().get();
    return inner->placed ? inner : nullptr;
}

const Element* findIdentified(const Element& element, const ViewID& id)
{
    if (const ViewID* own = explicitIdentityOf(*element.node); own != nullptr && *own == id)
        return placedWithin(element);
    for (const std::unique_ptr<Element>& child : element.children) {
        if (const Element* found = findIdentified(*child, id))
            return found;
    }
    return nullptr;
}

class HorizontalScrollNode final : public ModifierNode {
public:
    HorizontalScrollNode(View content, HorizontalScrollOptions options) : ModifierNode(std::move(content)), options_(std::move(options)) { }

    std::string_view kind() const override { return "HorizontalScrollView"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        const Size content = pass.measure(onlyChild(element), Proposal{std::nullopt, proposal.height});
        const double width = !proposal.width || std::isinf(*proposal.width) ? content.width : *proposal.width;
        return {width, content.height};
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        Element& content = onlyChild(element);
        const Size contentSize = pass.measure(content, Proposal{std::nullopt, frame.height()});
        auto& scrolling = element.state<HorizontalScrolling>();
        scrolling.contentWidth = contentSize.width;
        scrolling.viewportWidth = frame.width();
        const std::optional<ScrollTarget>& target = options_.target;
        if (target && scrolling.servedRequest != target->request) {
            if (scrolling.servedRequest)
                scrolling.pendingTarget = target->id;
            scrolling.servedRequest = target->request;
        }
        if (options_.offset.serial != 0 && options_.offset.serial != scrolling.servedOffsetRequest) {
            scrolling.servedOffsetRequest = options_.offset.serial;
            scrolling.offset = options_.offset.offset;
        }
        const bool rightToLeft = layoutDirectionOf(element) == LayoutDirection::rightToLeft;
        placeContent(content, frame, contentSize, scrolling, rightToLeft, pass);
        revealPendingTarget(content, frame, contentSize, scrolling, rightToLeft, pass);
        reportGeometry(scrolling, pass);
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        Path clip;
        clip.addRect(element.frame);
        builder.begin(ClipItem{clip});
        builder.drawKeptChildren(element);
        builder.end();
    }

    Element* hitTest(Element& element, Point point) const override
    {
        return element.frame.contains(point) ? hitTestChildren(element, point) : nullptr;
    }

    bool clipsToFrame() const override { return true; }

    // Both the wheel and a sideways wheel move the row: a row of tabs has no other axis to scroll.
    bool scroll(Element& element, double delta, Axis) const override
    {
        auto& scrolling = element.state<HorizontalScrolling>();
        const double offset = std::clamp(scrolling.offset + delta, 0.0, scrolling.maximumOffset());
        if (offset == scrolling.offset)
            return false;
        scrolling.offset = offset;
        scrolling.movedByUser = true;
        return true;
    }

private:
    static void revealPendingTarget(Element& content, Rect frame, Size contentSize, HorizontalScrolling& scrolling, bool rightToLeft,
                                    LayoutPass& pass)
    {
        if (!scrolling.pendingTarget)
            return;
        const Element* shown = findIdentified(content, *scrolling.pendingTarget);
        scrolling.pendingTarget.reset();
        if (shown == nullptr)
            return;
        const double leading = rightToLeft ? content.frame.maxX() - shown->frame.maxX() : shown->frame.minX() - content.frame.minX();
        const double wanted =
            std::clamp(offsetShowing(leading, shown->frame.width(), scrolling.offset, frame.width()), 0.0, scrolling.maximumOffset());
        if (wanted == scrolling.offset)
            return;
        scrolling.offset = wanted;
        placeContent(content, frame, contentSize, scrolling, rightToLeft, pass);
    }

    void reportGeometry(HorizontalScrolling& scrolling, LayoutPass& pass) const
    {
        const bool byUser = std::exchange(scrolling.movedByUser, false);
        const HorizontalScrollGeometry geometry{scrolling.offset, scrolling.contentWidth, scrolling.viewportWidth};
        if (!options_.onGeometryChange || scrolling.reportedGeometry == geometry)
            return;
        scrolling.reportedGeometry = geometry;
        pass.report([action = options_.onGeometryChange, geometry, byUser] { action(geometry, byUser); });
    }

    static void placeContent(Element& content, Rect frame, Size contentSize, HorizontalScrolling& scrolling, bool rightToLeft,
                             LayoutPass& pass)
    {
        scrolling.offset = std::clamp(scrolling.offset, 0.0, scrolling.maximumOffset());
        const double x = rightToLeft ? frame.maxX() - contentSize.width + scrolling.offset : frame.minX() - scrolling.offset;
        pass.place(content, Rect{{x, frame.minY()}, {contentSize.width, frame.height()}});
    }

    HorizontalScrollOptions options_;
};

} // namespace

double offsetShowing(double leading, double width, double offset, double viewport)
{
    if (leading < offset)
        return leading;
    if (leading + width > offset + viewport)
        return std::min(leading, leading + width - viewport);
    return offset;
}

View HorizontalScrollView(View content, std::optional<ScrollTarget> target)
{
    return HorizontalScrollView(std::move(content), HorizontalScrollOptions{.target = std::move(target)});
}

View HorizontalScrollView(View content, HorizontalScrollOptions options)
{
    return View(std::make_shared<const HorizontalScrollNode>(std::move(content), std::move(options)));
}

} // namespace tavlo::ui
