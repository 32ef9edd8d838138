// A view that, under an animated change, fades in while growing from `scale` to its full size
// about `anchor` (a unit point of its frame), and fades out shrinking back to it. With a scale of
// 1 it only fades, as `View::transition` does.
//
//     scaleTransition(sheet, 0.94, {0.14, 0}) // rises from the point its notch shows
#pragma once

#include "Platform/UI/Drawing/Gradient.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

View scaleTransition(View view, double scale, UnitPoint anchor);

} // namespace tavlo::ui
