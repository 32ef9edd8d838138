// The direction in which a line of the interface is read. Right-to-left mirrors horizontal stacks,
// leading and trailing padding, leading and trailing alignments and horizontal offsets.
#pragma once

namespace tavlo::ui {

enum class LayoutDirection { leftToRight, rightToLeft };

} // namespace tavlo::ui
