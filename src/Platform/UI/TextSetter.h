// Measuring text in one font and deciding what fits, for line breaking and elision alike.
#pragma once

#include "Platform/UI/Font.h"
#include "Platform/UI/TextMeasurer.h"

#include <string_view>

namespace tavlo::ui {

class TextSetter {
public:
    TextSetter(const TextMeasurer& measurer, Font font, double tracking) : measurer_(measurer), font_(font), tracking_(tracking) {}

    double width(std::string_view text) const { return text.empty() ? 0 : measurer_.advance(text, font_, tracking_); }
    double lineHeight() const { return measurer_.lineHeight(font_); }

    // Widths are sums of measured advances, and a parent that places a text at the width it
    // measured may offer that width back with a rounding error. Text that misses its width by less
    // than a millionth of a point still fits, so the second layout matches the first.
    static bool fits(double width, double maxWidth) { return width <= maxWidth + 1e-6; }

private:
    const TextMeasurer& measurer_;
    Font font_;
    double tracking_;
};

} // namespace tavlo::ui
