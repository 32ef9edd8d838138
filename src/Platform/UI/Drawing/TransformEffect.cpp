// Turning and scaling a view's drawing about an anchor in its frame.
#include "Platform/UI/Animation/AnimatedState.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

// The base class is given only the child, so measuring and placing know nothing of the transform:
// the view keeps its frame and only its drawing turns or scales.
class TransformNode final : public PassThroughNode {
public:
    TransformNode(View child, AffineTransform transform, UnitPoint anchor)
        : PassThroughNode(std::move(child)), transform_(transform), anchor_(anchor)
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        // The target is recorded against the element, as the node itself is const; draw() asks for
        // the presented value of the same element.
        animateTo(element, transform_, evaluator);
        PassThroughNode::reconcile(element, evaluator);
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        const Rect& frame = element.frame;
        // Worked out at each draw because it depends on the frame: (0.5, 0.5) in a frame at (10,
        // 20) sized 100 by 40 is (60, 40).
        Point anchor{frame.minX() + anchor_.x * frame.width(), frame.minY() + anchor_.y * frame.height()};
        // The children must be drawn between begin() and end() for the transform to cover them and
        // nothing after them.
        builder.begin(TransformItem{presentedValue(element, transform_).about(anchor)});
        builder.drawChildren(element);
        builder.end();
    }

private:
    AffineTransform transform_;
    UnitPoint anchor_;
};

} // namespace

std::shared_ptr<const ViewNode> makeTransformNode(View child, AffineTransform transform, UnitPoint anchor)
{
    return std::make_shared<const TransformNode>(std::move(child), transform, anchor);
}

} // namespace tavlo::ui
