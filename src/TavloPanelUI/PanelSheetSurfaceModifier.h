// The one surface every sheet over the panel puts behind its content. Without a floating-sheet
// style in the environment it is the design's raised surface in a rounded rectangle of
// `cornerRadius`. With one (a sheet floating over the shelf) the content is clipped to the
// `LiftSheetShape` outline, which always leaves the 7-point band free on the edge facing the shelf;
// a style that reserves the notch also pads the content by the band there and draws the notch.
//
// - Solid look, under reduce transparency or increased contrast: the sheet shape filled with
//   "surfaceSolid" casting the "panel" shadow, and a hairline border lying wholly inside the
//   outline that takes no clicks; the notch is part of both.
// - Glass look otherwise: "legibilityLayer" in the outline without its notch, and the notch filled
//   apart behind it, taking no clicks, overlapping the body by one point. X11 has no backdrop blur,
//   so the glass is the legibility layer alone, as `TavloGlassSurface` draws it.
//
// The outline is mirrored in right-to-left layouts, where the notch counts from the right edge.
//
// A pop-up over the clip area (the actions list, the shortcut sheet) is opaque: its rows stand
// over cards and rows whose text would otherwise show through its own. It takes the solid look
// under a floating-sheet style, and a solid plate under the raised surface without one.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct PanelSheetSurfaceModifier {
    double cornerRadius = 0;
    bool isOpaque = false;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const PanelSheetSurfaceModifier&) const = default;
};

PanelSheetSurfaceModifier panelSheetSurface(double cornerRadius);
PanelSheetSurfaceModifier panelPopUpSurface(double cornerRadius);

} // namespace tavlo
