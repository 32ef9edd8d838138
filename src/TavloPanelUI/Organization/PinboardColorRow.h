// The pinboard editor's colour row: one swatch per palette colour, the chosen one ringed and
// selected for assistive technologies. The row takes the focus as a whole and steps the colour
// with the left and right arrows (repeats included), reversed in a right-to-left layout; for
// assistive technologies it is one element named "Color" holding the swatches.
#pragma once

#include "TavloDesign/TavloPinboardColor.h"

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <functional>

namespace tavlo {

struct PinboardColorRow {
    TavloPinboardColor color = TavloPinboardColor::red;
    std::function<void(TavloPinboardColor)> choose;
    // Whether the row has the focus, as the editor keeps it.
    ui::Binding<bool> isFocused;
    std::function<void(bool rightArrow)> step;

    ui::View body(ui::Context& context) const;
    bool operator==(const PinboardColorRow&) const { return false; }
};

} // namespace tavlo
