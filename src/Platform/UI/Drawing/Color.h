// A colour as sRGB channels in 0...1, not premultiplied. Nothing clamps the channels; the
// renderer does when it draws.
#pragma once

namespace tavlo::ui {

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Color&) const = default;
};

} // namespace tavlo::ui
