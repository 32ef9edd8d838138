// The four edges of a rectangle, leading and trailing read in the layout direction.
#pragma once

namespace tavlo::ui {

enum class Edge { top, leading, bottom, trailing };

} // namespace tavlo::ui
