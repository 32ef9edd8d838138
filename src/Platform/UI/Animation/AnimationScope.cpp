// `.animation(animation, value)`: the subtree evaluates under the animation in the evaluations
// where the watched value changed, and under whatever the change came with otherwise.
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

// The value seen at the element's last evaluation; null before the first.
struct WatchedValue final : ElementState {
    std::shared_ptr<const void> value;
};

class AnimationNode final : public PassThroughNode {
public:
    AnimationNode(View child, Animation animation, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*))
        : PassThroughNode(std::move(child)), animation_(animation), value_(std::move(value)), equal_(equal)
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        // Kept in the element because the node is immutable and a new one may carry the next
        // value.
        auto& watched = element.state<WatchedValue>();
        // The first evaluation has nothing to compare with and counts as unchanged. Values 1, 1, 2
        // in turn apply the animation only at the third.
        bool changed = watched.value && !equal_(watched.value.get(), value_.get());
        watched.value = value_;
        if (!changed) {
            PassThroughNode::reconcile(element, evaluator);
            return;
        }
        // The animation is shared evaluator state, so the outer one is put back after the subtree;
        // otherwise views evaluated later would move under this one.
        std::optional<Animation> outer = evaluator.animation();
        evaluator.setAnimation(animation_);
        PassThroughNode::reconcile(element, evaluator);
        evaluator.setAnimation(std::move(outer));
    }

private:
    Animation animation_;
    std::shared_ptr<const void> value_;
    // Receives untyped pointers, so it must compare the very type that `value_` points to.
    bool (*equal_)(const void*, const void*);
};

} // namespace

std::shared_ptr<const ViewNode> makeAnimationNode(View child, Animation animation, std::shared_ptr<const void> value,
                                                  bool (*equal)(const void*, const void*))
{
    return std::make_shared<const AnimationNode>(std::move(child), animation, std::move(value), equal);
}

} // namespace tavlo::ui
