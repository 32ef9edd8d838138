// Children on top of each other, later ones in front, each offered the stack's offer and aligned
// in the stack, which is as large as its largest child.
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/View.h"

#include <vector>

namespace tavlo::ui {

View ZStack(std::vector<View> children);
View ZStack(Alignment alignment, std::vector<View> children);

} // namespace tavlo::ui
