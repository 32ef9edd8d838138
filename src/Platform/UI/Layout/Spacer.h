// Flexible empty space: in a stack it grows along the stack's axis from its minimum length to
// whatever it is offered and takes no room across it; elsewhere it grows on both axes. A stack
// offers its spacers what the other children leave, keeping back only the spacers' minimum, so
// `HStack({title, Spacer()})` gives the title all the room it needs and pushes it to the leading
// edge.
#pragma once

#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

View Spacer(double minLength = defaultSpacing);

} // namespace tavlo::ui
