// A view that enters and leaves differently: under an animated change it fades in from `insertion`
// (an offset it moves back from) and fades out towards `removal`. `View::transition` is the
// symmetric case. Entering may run an animation of its own in place of the change's, as long as
// the change is animated (an arrival a moment after the departure began).
//
//     asymmetricTransition(card, {-24, 0}, {}) // slides in from the leading side, only fades out
//     asymmetricTransition(card, {-12, 0}, {16, 0}, arrive.delay(0.04))
#pragma once

#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <optional>

namespace tavlo::ui {

View asymmetricTransition(View view, Point insertion, Point removal, std::optional<Animation> insertionAnimation = std::nullopt);

} // namespace tavlo::ui
