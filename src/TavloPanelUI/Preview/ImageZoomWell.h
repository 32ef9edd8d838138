// The image area of an image clip: a rounded card that shows the clip's detail preview until the
// full-size image has loaded (ClipImageLoader), then the image at a magnification with a small
// glass bar in its bottom-trailing corner: zoom out, the zoom level, zoom in, zoom to fit and the
// Live Text toggle. The Preview Lift lets the panel's zoom keys drive it (`followsPanelKeys`): a
// request is consumed (cleared) and steps the magnification; a preview window's well ignores the
// panel's keys and leaves their requests alone.
//
// Zoom steps lie between 0.05 and 8; from a magnification between steps (after a fit) a step goes to
// the neighbouring step in its direction, a value within 0.001 of a step counting as on it.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ClipSummary.h"

#include <array>
#include <optional>
#include <string>

namespace tavlo {

class Locale;
class PanelController;

struct ImageZoomWell {
    static constexpr std::array<double, 12> zoomSteps{0.05, 0.1, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8};

    // Outlives the view: the controller owns every window and Lift that shows one.
    PanelController* controller = nullptr;
    ClipSummary clip;
    std::optional<SharedBitmap> preloaded;
    bool followsPanelKeys = false;

    // An image clip that is not sensitive.
    static bool canShow(const ClipSummary& summary);
    static double steppedMagnification(bool zoomIn, double from);
    // "124%" for 1.235: the percentage rounded half away from zero.
    static std::string zoomLevelText(double magnification, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const ImageZoomWell& other) const
    {
        return controller == other.controller && clip == other.clip && followsPanelKeys == other.followsPanelKeys
            && (preloaded ? preloaded->image : nullptr) == (other.preloaded ? other.preloaded->image : nullptr);
    }
};

} // namespace tavlo
