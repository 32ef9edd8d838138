// Horizontal and vertical stacks: children side by side along one axis, aligned across it.
//
// Space is shared as the declarative framework shares it: after the spacing, children of higher
// layout priority are served first, each group keeping back the minimum of the groups after it;
// within a group the least flexible child (the smallest difference between its largest and its
// smallest length) is offered an equal share of what is left first, so fixed views take what they
// need and flexible ones divide the rest. Spacers come after every other child (Spacer.h).
// Horizontal stacks run from the trailing edge in a
// right-to-left layout, and the leading and trailing alignments of vertical stacks mirror. A
// horizontal stack aligned on a text baseline puts its children's baselines on one line and is
// as tall as the most they reach above and below it.
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/View.h"

#include <optional>
#include <vector>

namespace tavlo::ui {

// The spacing between the children of a stack or grid that names none.
inline constexpr double defaultSpacing = 8;

struct HStackLayout {
    VerticalAlignment alignment = VerticalAlignment::center;
    std::optional<double> spacing;
};

struct VStackLayout {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing;
};

View HStack(std::vector<View> children);
View HStack(HStackLayout layout, std::vector<View> children);
View VStack(std::vector<View> children);
View VStack(VStackLayout layout, std::vector<View> children);

} // namespace tavlo::ui
