// The desktop's look and accessibility settings as the interface reads them: light or dark,
// standard or higher contrast, an accent colour where the desktop offers one, and whether motion
// should be reduced. This desktop has no setting for reduce transparency, which stays false; its
// high-contrast setting stands for differentiating without colour as well.
//
// A desktop that says nothing gives the defaults: light, standard contrast, no accent, motion on.
#pragma once

#include <optional>

namespace tavlo {

// An sRGB colour, each channel from 0 to 1.
struct DesktopAccentColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const DesktopAccentColor&) const = default;
};

struct DesktopAppearance {
    bool prefersDark = false;
    bool increasedContrast = false;
    std::optional<DesktopAccentColor> accent;
    bool reduceMotion = false;
    bool reduceTransparency = false;
    bool differentiateWithoutColor = false;

    bool operator==(const DesktopAppearance&) const = default;
};

} // namespace tavlo
