// One line written on a colour swatch in the ink chosen for the swatch; under increased contrast
// it moves onto a translucent card-coloured plate in the primary text ink instead.
#pragma once

#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloTextStyle.h"

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct SwatchLabel {
    std::string text;
    TavloTextStyle style;
    TavloColorToken color;

    static constexpr double plateOpacity = 0.85;
    static constexpr double plateRadius = 6;

    ui::View body(ui::Context& context) const;

    bool operator==(const SwatchLabel&) const = default;
};

} // namespace tavlo
