/*
 * Traces the sheet's notch as a closed figure of its own, placed by the same band, inset and
 * outline code as the sheet.
 */
#include "TavloPanelUI/Lifts/LiftNotchShape.h"

namespace tavlo {

ui::Path LiftNotchShape::path(ui::Rect rect) const
{
    ui::Path outline;
    if (!sheet.notchX)
        return outline;
    const double band = LiftSheetShape::bandHeight;
    const double direction = sheet.notchAtBottom ? 1 : -1;
    // For a bottom notch with maxY 100, a band of 10 and no inset, the edge is 90, the outline
    // starts at 89 and the notch reaches towards 100.
    const double edgeY = sheet.notchAtBottom ? rect.maxY() - band - sheet.insetAmount : rect.minY() + band + sheet.insetAmount;
    const double centreX = rect.minX() + *sheet.notchX;
    const double reach = LiftSheetShape::notchHalfBase + LiftSheetShape::baseRounding;
    // One point inside the body, so the separately drawn notch overlaps it.
    outline.moveTo({centreX - reach, edgeY - direction});
    LiftSheetShape::addNotchOutline(outline, centreX, edgeY, edgeY + direction * (band - sheet.insetAmount), true);
    outline.lineTo({centreX + reach, edgeY - direction});
    outline.closeSubpath();
    return outline;
}

} // namespace tavlo
