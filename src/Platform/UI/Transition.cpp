// Entering and leaving views: a phase from 0 (gone) to 1 (shown) that fades the view and moves it
// from its offset. A view inserted under an animated change starts at 0; one removed under one
// runs back to 0 and is then dropped from its parent. Entering and leaving may take different
// offsets (a digit that rolls in from below and out above). A view may also grow from a smaller
// scale about an anchor as it enters, and shrink back as it leaves (a sheet rising from its card).
#include "Platform/UI/AnimatedState.h"
#include "Platform/UI/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>

namespace tavlo::ui {
namespace {

class TransitionNode final : public PassThroughNode {
public:
    TransitionNode(View child, Point insertion, Point removal, double scale = 1, UnitPoint anchor = UnitPoint::center())
        : PassThroughNode(std::move(child)), insertion_(insertion), removal_(removal), scale_(scale), anchor_(anchor)
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& phase = element.state<AnimatedState<double>>().value;
        if (!phase) {
            bool animated = evaluator.animation() && !evaluator.animation()->isNone() && evaluator.animator().canAnimate();
            phase = std::make_shared<Animated<double>>(animated ? 0.0 : 1.0);
        }
        phase->set(1, evaluator.animation(), evaluator.animator());
        PassThroughNode::reconcile(element, evaluator);
    }

    bool beginLeaving(Element& element, Element& departing, Evaluator& evaluator) const override
    {
        const auto& animation = evaluator.animation();
        if (!animation || animation->isNone() || !evaluator.animator().canAnimate())
            return false;
        auto& phase = element.state<AnimatedState<double>>().value;
        phase->finished = [parent = departing.parent->reference(), leaving = &departing] {
            if (parent->element != nullptr)
                std::erase_if(parent->element->departing, [&](const auto& child) { return child.get() == leaving; });
        };
        phase->set(0, animation, evaluator.animator());
        return true;
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        const auto* state = element.existingState<AnimatedState<double>>();
        const double phase = state != nullptr ? presentedValue(state->value, 1.0) : 1.0;
        if (phase >= 1) {
            builder.drawChildren(element);
            return;
        }
        builder.begin(LayerItem{.opacity = std::max(phase, 0.0)});
        const bool leaving = state != nullptr && state->value && state->value->target() == 0;
        const Point offset = leaving ? removal_ : insertion_;
        builder.begin(TransformItem{AffineTransform::translation(offset.x * (1 - phase), offset.y * (1 - phase))});
        const double scale = scale_ + (1 - scale_) * std::max(phase, 0.0);
        const Rect& frame = element.frame;
        const Point anchor{frame.minX() + anchor_.x * frame.width(), frame.minY() + anchor_.y * frame.height()};
        builder.begin(TransformItem{AffineTransform::scale(scale, scale).about(anchor)});
        builder.drawChildren(element);
        builder.end();
        builder.end();
        builder.end();
    }

private:
    Point insertion_;
    Point removal_;
    double scale_;
    UnitPoint anchor_;
};

} // namespace

std::shared_ptr<const ViewNode> makeScaleTransitionNode(View child, double scale, UnitPoint anchor)
{
    return std::make_shared<const TransitionNode>(std::move(child), Point{}, Point{}, scale, anchor);
}

std::shared_ptr<const ViewNode> makeTransitionNode(View child, Point offset)
{
    return std::make_shared<const TransitionNode>(std::move(child), offset, offset);
}

std::shared_ptr<const ViewNode> makeTransitionNode(View child, Point insertion, Point removal)
{
    return std::make_shared<const TransitionNode>(std::move(child), insertion, removal);
}

} // namespace tavlo::ui
