// Clipping a view's drawing to a shape laid out in its frame.
#include "Platform/UI/Animation/AnimatedState.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

#include <cmath>

namespace tavlo::ui {
namespace {

class ClipNode final : public PassThroughNode {
public:
    ClipNode(View child, ShapeOutline outline) : PassThroughNode(std::move(child)), outline_(std::move(outline)) { }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        PassThroughNode::reconcile(element, evaluator);
        animateTo(element, animatableHeight(), evaluator);
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        builder.begin(ClipItem{presented(element).path(element.frame)});
        builder.drawChildren(element);
        builder.end();
    }

    // Hosted widgets are cut to the frame: the shape's corners are not worth a widget mask.
    bool clipsToFrame() const override { return true; }

    // What the clip hides takes no hits either.
    Element* hitTest(Element& element, Point point) const override
    {
        return presented(element).contains(element.frame, point) ? hitTestChildren(element, point) : nullptr;
    }

private:
    // An unlimited height moves as a million points, so it can animate to and from a finite one.
    double animatableHeight() const { return std::isfinite(outline_.visibleHeight) ? outline_.visibleHeight : 1'000'000; }

    ShapeOutline presented(const Element& element) const
    {
        ShapeOutline outline = outline_;
        outline.visibleHeight = presentedValue(element, animatableHeight());
        return outline;
    }

    ShapeOutline outline_;
};

} // namespace

std::shared_ptr<const ViewNode> makeClipNode(View child, ShapeOutline outline)
{
    return std::make_shared<const ClipNode>(std::move(child), std::move(outline));
}

} // namespace tavlo::ui
