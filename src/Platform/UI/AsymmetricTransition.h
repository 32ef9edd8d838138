// A view that enters and leaves differently: under an animated change it fades in from `insertion`
// (an offset it moves back from) and fades out towards `removal`. `View::transition` is the
// symmetric case.
//
//     asymmetricTransition(card, {-24, 0}, {}) // slides in from the leading side, only fades out
#pragma once

#include "Platform/UI/Geometry.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

View asymmetricTransition(View view, Point insertion, Point removal);

} // namespace tavlo::ui
