/*
 * Puts the sheet's content on one of two surfaces, chosen by the layout alone.
 */
#include "TavloPanelUI/SheetSurface.h"

#include "Platform/UI/Drawing/Shape.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"

namespace tavlo {

ui::View SheetSurface::body(ui::Context&, const ui::View& content) const
{
    if (layout == PanelLayout::shelf)
        return content.modifier(panelSheetSurface(shelfRadius)).testTag("sheet.surface.shelf");
    // The shadow belongs to the background shape, so the content casts none itself. The border
    // takes the same radius to follow the card's edge.
    ui::View card = ui::RoundedRectangle(paletteRadius).fill(TavloColor::surfaceRaised()).modifier(tavloShadow(TavloShadow::e3()));
    return content.background(card).modifier(tavloIncreasedContrastBorder(paletteRadius)).testTag("sheet.surface.palette");
}

} // namespace tavlo
