// Entering and leaving views: a phase from 0 (gone) to 1 (shown) that fades the view and moves it
// from its offset. A view inserted under an animated change starts at 0; one removed under one
// runs back to 0 and is then dropped from its parent. Entering and leaving may take different
// offsets (a digit that rolls in from below and out above), and entering may take an animation of
// its own in place of the change's (a card arriving a moment after the old one starts to leave). A
// view may also grow from a smaller scale about an anchor as it enters, and shrink back as it
// leaves (a sheet rising from its card).
#include "Platform/UI/Animation/AnimatedState.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Drawing/Gradient.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>

namespace tavlo::ui {
namespace {

class TransitionNode final : public PassThroughNode {
public:
    TransitionNode(View child, Point insertion, Point removal, double scale = 1, UnitPoint anchor = UnitPoint::center(),
                   std::optional<Animation> insertionAnimation = std::nullopt)
        : PassThroughNode(std::move(child)), insertion_(insertion), removal_(removal), scale_(scale), anchor_(anchor),
          insertionAnimation_(std::move(insertionAnimation))
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& phase = element.state<AnimatedState<double>>().value;
        const bool animated = evaluator.animation() && !evaluator.animation()->isNone() && evaluator.animator().canAnimate();
        const bool entering = !phase && animated;
        if (!phase)
            phase = std::make_shared<Animated<double>>(animated ? 0.0 : 1.0);
        phase->set(1, entering && insertionAnimation_ ? insertionAnimation_ : evaluator.animation(), evaluator.animator());
        PassThroughNode::reconcile(element, evaluator);
    }

    bool beginLeaving(Element& element, Element& departing, Evaluator& evaluator) const override
    {
        const auto& animation = evaluator.animation();
        if (!animation || animation->isNone() || !evaluator.animator().canAnimate())
            return false;
        auto& phase = element.state<AnimatedState<double>>().value;
        phase->finished = [parent = departing.parent->reference(), leaving = &departing] {
            if (parent->element == nullptr)
                return;
            std::erase_if(parent->element->departing, [&](const auto& child) { return child.get() == leaving; });
            parent->element->forgetDrawing();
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
    std::optional<Animation> insertionAnimation_;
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

std::shared_ptr<const ViewNode> makeTransitionNode(View child, Point insertion, Point removal, std::optional<Animation> insertionAnimation)
{
    return std::make_shared<const TransitionNode>(std::move(child), insertion, removal, 1, UnitPoint::center(),
                                                  std::move(insertionAnimation));
}

} // namespace tavlo::ui
