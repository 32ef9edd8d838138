// Of several arrangements of the same content, the first whose ideal width fits the width offered,
// else the last: a row that drops its less important parts as it narrows. Only the chosen one is
// placed, drawn, hit and announced. The container never takes more width than it is offered: a
// last arrangement that is still too wide overflows it.
//
//     ViewThatFits({wideRow, mediumRow, narrowRow})
#pragma once

#include "Platform/UI/View.h"

#include <vector>

namespace tavlo::ui {

View ViewThatFits(std::vector<View> arrangements);

} // namespace tavlo::ui
