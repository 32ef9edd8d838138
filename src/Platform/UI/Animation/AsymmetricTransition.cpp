/*
 * Wraps the view in a transition node that holds separate entering and leaving offsets and an
 * optional entering animation.
 */
#include "Platform/UI/Animation/AsymmetricTransition.h"

#include "Platform/UI/ModifierNodes.h"

namespace tavlo::ui {

View asymmetricTransition(View view, Point insertion, Point removal, std::optional<Animation> insertionAnimation)
{
    return View(makeTransitionNode(std::move(view), insertion, removal, std::move(insertionAnimation)));
}

} // namespace tavlo::ui
