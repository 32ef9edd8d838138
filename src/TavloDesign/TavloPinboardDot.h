// A pinboard's colour as a small disc with a one-device-pixel "ringContrastLine" edge (never wider
// than a point), read as one element named `name`. For users who differentiate without colour, a
// dot under 18 points is drawn 12 points wide with the initial of its name inside: the first
// character capitalised under the view's locale ("istanbul" gives "İ" in Turkish), in the
// system font at 8 points semibold whatever the text scale, dark or light as reads best on the
// colour in the current appearance.
#pragma once

#include "TavloDesign/TavloPinboardColor.h"

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct TavloPinboardDot {
    TavloPinboardColor color = TavloPinboardColor::red;
    std::string name;
    double diameter = 0;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloPinboardDot&) const = default;
};

} // namespace tavlo
