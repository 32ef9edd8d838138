// How a node keeps one animated value in its element: evaluation moves it to the node's value
// under the evaluation's animation; layout and drawing read what is presented.
#pragma once

#include "Platform/UI/Animation/Animated.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"

#include <memory>

namespace tavlo::ui {

template <typename T> struct AnimatedState final : ElementState {
    std::shared_ptr<Animated<T>> value;
};

// Moves the value in `slot` to `target`, making it there on first use.
template <typename T> void animateTo(std::shared_ptr<Animated<T>>& slot, const T& target, Evaluator& evaluator)
{
    if (!slot)
        slot = std::make_shared<Animated<T>>(target);
    else
        slot->set(target, evaluator.animation(), evaluator.animator());
}

template <typename T> void animateTo(Element& element, const T& target, Evaluator& evaluator)
{
    animateTo(element.state<AnimatedState<T>>().value, target, evaluator);
}

template <typename T> T presentedValue(const std::shared_ptr<Animated<T>>& slot, const T& target)
{
    return slot ? slot->presented() : target;
}

// What the element shows of the value now; `target` before it was ever evaluated.
template <typename T> T presentedValue(const Element& element, const T& target)
{
    const auto* state = element.existingState<AnimatedState<T>>();
    return state != nullptr ? presentedValue(state->value, target) : target;
}

} // namespace tavlo::ui
