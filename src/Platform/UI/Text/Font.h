// A font as views ask for it: the system face in one of four designs, a size in points, a weight
// and whether digits take equal widths. The renderer picks the installed face that matches.
#pragma once

namespace tavlo::ui {

struct Font {
    enum class Design { default_, monospaced, rounded, serif };
    enum class Weight { regular, medium, semibold, bold };

    Design design = Design::default_;
    double size = 13;
    Weight weight = Weight::regular;
    bool monospacedDigits = false;

    static Font system(double size, Weight weight = Weight::regular, Design design = Design::default_)
    {
        return Font{design, size, weight, false};
    }
    Font monospacedDigit() const
    {
        Font font = *this;
        font.monospacedDigits = true;
        return font;
    }
    Font withSize(double newSize) const
    {
        Font font = *this;
        font.size = newSize;
        return font;
    }

    bool operator==(const Font&) const = default;
};

} // namespace tavlo::ui
