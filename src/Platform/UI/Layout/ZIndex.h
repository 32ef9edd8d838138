// Drawing order among siblings: a view given a higher index is drawn over its siblings and takes
// the pointer before them, whatever its place in its stack; views of equal index keep their order
// (the default index is 0). Only the outermost modifier of a sibling counts.
//
//     zIndex(header, 2) // its hanging suggestion strip is drawn over the cards below
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavlo::ui {

class Element;

View zIndex(View view, double index);

// The element's children in drawing order (lowest index first); none when that is their own order,
// so drawing and hit testing allocate nothing for the common case.
std::optional<std::vector<Element*>> reorderedChildren(const Element& element);

} // namespace tavlo::ui
