// A stepper: a QSpinBox hosted in the tree (Hosted.h) that shows a whole number and steps it
// within a range, with its arrows, the Up and Down keys or the wheel. Its label is hidden:
// `accessibilityLabel` names it for assistive technologies.
//
// - Value: the bound value, held within `minimum` and `maximum` when shown; each step writes the
//   new value once. Typing a number writes it once it is whole and within the range; setting the
//   bound value writes nothing back.
// - Size: the widest of the two bounds' digits plus room for the frame and the arrows; one line
//   of the environment's font plus the frame high.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <string>

namespace tavlo::ui {

struct StepperConfiguration {
    Binding<std::int64_t> value;
    std::int64_t minimum = 0;
    std::int64_t maximum = 100;
    std::int64_t step = 1;
    std::string accessibilityLabel;
};

View Stepper(StepperConfiguration configuration);

} // namespace tavlo::ui
