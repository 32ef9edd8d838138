/*
 * Wraps the view in a transition node that keeps its entering and leaving offsets apart.
 */
#include "Platform/UI/AsymmetricTransition.h"

#include "Platform/UI/ModifierNodes.h"

namespace tavlo::ui {

View asymmetricTransition(View view, Point insertion, Point removal)
{
    return View(makeTransitionNode(std::move(view), insertion, removal));
}

} // namespace tavlo::ui
