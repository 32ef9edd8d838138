// Animating a change: state written inside `withAnimation` evaluates its components under that
// animation, so every animatable value they change (opacity, offsets, scales, colours, frames,
// trims) moves from what is on screen to its new value along the animation, and views inserted or
// removed run their transitions. Main executor only.
#pragma once

#include "Platform/UI/Animation/Animation.h"

#include <functional>
#include <optional>

namespace tavlo::ui {

void withAnimation(const Animation& animation, const std::function<void()>& change);

// The animation of the `withAnimation` running now on this thread, if any.
std::optional<Animation> currentTransactionAnimation();

} // namespace tavlo::ui
