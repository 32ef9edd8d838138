// A dashed "lineDashed" outline inside a rounded edge (the dashed stroke token: width 1, 4 on and
// 3 off from phase 0), drawn solid at the same width under increased contrast. It takes no
// pointer events.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloDashedBorderModifier {
    double cornerRadius = 0;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloDashedBorderModifier&) const = default;
};

TavloDashedBorderModifier tavloDashedBorder(double cornerRadius);

} // namespace tavlo
