// The button that opens a clip in a preview window of its own (PreviewWindows), shown in the
// Preview Lift: a round glyph button labelled "Open in Window".
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

namespace tavlo {

class PanelController;

struct OpenInWindowButton {
    static constexpr double diameter = 32;

    // Outlives the view.
    PanelController* controller = nullptr;
    ClipID id;

    ui::View body(ui::Context& context) const;
    bool operator==(const OpenInWindowButton&) const = default;
};

} // namespace tavlo
