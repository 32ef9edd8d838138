// The card an organization sheet sits on, by panel layout:
// - palette: a rounded rectangle of radius 14 (continuous corners) filled with "surfaceRaised",
//   casting the e3 shadow, outlined under increased contrast;
// - shelf: the panel's shared sheet surface (PanelSheetSurfaceModifier) of radius 22, which takes
//   the floating-sheet style and the look from the environment, as the Lifts over the shelf do.
// The sheet sizes itself; the surface follows its size.
#pragma once

#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct SheetSurface {
    static constexpr double paletteRadius = 14;
    static constexpr double shelfRadius = 22;

    PanelLayout layout = PanelLayout::palette;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const SheetSurface&) const = default;
};

} // namespace tavlo
