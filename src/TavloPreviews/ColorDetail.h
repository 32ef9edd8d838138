// A colour clip's large preview: a wide swatch (over a checkerboard when translucent), the colour
// in six notations, each selectable on one line, left to right in any interface, and how body
// text in the colour reads on white and on black by the WCAG 2 contrast ratio (AA passes at 4.5:1,
// compared unrounded; the colour is judged as it looks on white).
#pragma once

#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ColorValue.h"

#include "Platform/UI/View.h"

#include <string>
#include <vector>

namespace tavlo {

class Locale;

struct ColorDetail {
    static constexpr double spacing = 16;
    static constexpr double gridRowSpacing = 6;
    static constexpr double swatchHeight = 160;
    static constexpr double swatchCornerRadius = 10;
    static constexpr double checkerSquare = 8;
    static constexpr double passingRatio = 4.5;
    // Holds "Display P3", the longest label, in the meta style at the medium text scale.
    static constexpr double notationLabelWidth = 72;

    struct Notation {
        std::string label;
        std::string value;

        bool operator==(const Notation&) const = default;
    };

    struct ContrastRow {
        std::string label;
        // The ratio with one fraction digit in the locale and ":1".
        std::string ratio;
        bool passes = false;

        bool operator==(const ContrastRow&) const = default;
    };

    ClipDescriptor descriptor;
    ColorValue color;

    // HEX, RGB, HSL, OKLCH, Display P3 and Source, in this order; the labels are not localised.
    std::vector<Notation> notations() const;
    // On white, then on black.
    std::vector<ContrastRow> contrastRows(const Locale& locale) const;

    ui::View body(ui::Context& context) const;

    bool operator==(const ColorDetail&) const = default;
};

} // namespace tavlo
