// An offset moves the child when it is placed; its layout, and its parent's, stay as they were.
// A positive x moves towards the trailing edge, so it mirrors in a right-to-left layout.
#include "Platform/UI/Animation/AnimatedState.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class OffsetNode final : public ModifierNode {
public:
    OffsetNode(View child, double x, double y) : ModifierNode(std::move(child)), x_(x), y_(y) { }

    std::string_view kind() const override { return "Offset"; }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        animateTo(element, Point{x_, y_}, evaluator);
        ModifierNode::reconcile(element, evaluator);
    }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        return pass.measure(onlyChild(element), proposal);
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        Point offset = presentedValue(element, Point{x_, y_});
        double x = layoutDirectionOf(element) == LayoutDirection::rightToLeft ? -offset.x : offset.x;
        pass.place(onlyChild(element), Rect{{frame.minX() + x, frame.minY() + offset.y}, frame.size});
    }

private:
    double x_;
    double y_;
};

} // namespace

std::shared_ptr<const ViewNode> makeOffsetNode(View child, double x, double y)
{
    return std::make_shared<const OffsetNode>(std::move(child), x, y);
}

} // namespace tavlo::ui
