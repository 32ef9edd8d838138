// The button that opens a clip in a preview window of its own (PreviewWindows), shown in the
// Preview Lift: a round glyph button labelled "Open in Window". It asks the Lift for the window
// (LiftErrand.h).
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

namespace tavlo {

struct OpenInWindowButton {
    static constexpr double diameter = 32;

    ClipID id;

    ui::View body(ui::Context& context) const;
    bool operator==(const OpenInWindowButton&) const = default;
};

} // namespace tavlo
