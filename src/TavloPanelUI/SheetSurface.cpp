#include "TavloPanelUI/SheetSurface.h"

#include "Platform/UI/Shape.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"

namespace tavlo {

ui::View SheetSurface::body(ui::Context&, const ui::View& content) const
{
    const double radius = layout == PanelLayout::palette ? paletteRadius : shelfRadius;
    ui::View card = ui::RoundedRectangle(radius).fill(TavloColor::surfaceRaised()).modifier(tavloShadow(TavloShadow::e3()));
    return content.background(card).modifier(tavloIncreasedContrastBorder(radius)).testTag(layout == PanelLayout::palette ? "sheet.surface.palette" : "sheet.surface.shelf");
}

} // namespace tavlo
