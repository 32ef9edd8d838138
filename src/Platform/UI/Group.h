// Several views as one: in a stack the children take the group's place one after another, and a
// modifier on the group applies to the group as a whole.
#pragma once

#include "Platform/UI/View.h"

#include <vector>

namespace tavlo::ui {

View Group(std::vector<View> children);

} // namespace tavlo::ui
