// A text style as the attributes a hosted editor types with: the font, a paragraph style that
// fixes every line at the style's scaled line height, and the kerning (the style's tracking,
// unscaled).
#pragma once

#include "Platform/UI/Text/Font.h"

namespace tavlo {

struct TavloTextAttributes {
    // Lines exactly `minimumLineHeight` high when both bounds are equal.
    struct ParagraphStyle {
        double minimumLineHeight = 0;
        double maximumLineHeight = 0;

        bool operator==(const ParagraphStyle&) const = default;
    };

    ui::Font font;
    ParagraphStyle paragraphStyle;
    double kern = 0;

    bool operator==(const TavloTextAttributes&) const = default;
};

} // namespace tavlo
