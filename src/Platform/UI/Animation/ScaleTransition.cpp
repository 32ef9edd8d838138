/*
 * Builds a transition node without offsets, so only opacity and scale change.
 */
#include "Platform/UI/Animation/ScaleTransition.h"

#include "Platform/UI/ModifierNodes.h"

namespace tavlo::ui {

View scaleTransition(View view, double scale, UnitPoint anchor)
{
    return View(makeScaleTransitionNode(std::move(view), scale, anchor));
}

} // namespace tavlo::ui
