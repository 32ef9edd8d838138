/*
 * Reduces the panel's open states to at most one sheet, then answers how that sheet is sized and
 * placed. Each answer depends only on the alternative held in the variant, and whatever a method
 * does not test for falls through to its last return.
 */
#include "TavloPanelUI/SheetKind.h"

#include "TavloPanelUI/Lifts/LiftSurface.h"
#include "TavloPanelUI/Overlays/OverlayList.h"

namespace tavlo {

std::optional<SheetKind> SheetKind::current(bool snippetEditorOpen, const std::optional<PanelLift>& lift,
                                            const std::optional<PanelOverlay>& overlay)
{
    if (snippetEditorOpen)
        return SheetKind{SnippetEditor{}};
    if (lift)
        return SheetKind{*lift};
    // Reached only with no editor and no Lift open, so a filter tray open beside a Lift still
    // yields the Lift.
    if (!overlay || overlay->overlayCase == PanelOverlay::Case::filterTray)
        return std::nullopt;
    return SheetKind{*overlay};
}

double SheetKind::maxWidth() const
{
    if (const auto* lift = std::get_if<PanelLift>(&what))
        return lift->liftCase == PanelLift::Case::info ? 440 : 640;
    if (const auto* overlay = std::get_if<PanelOverlay>(&what)) {
        switch (overlay->overlayCase) {
        case PanelOverlay::Case::actions:
            return 320;
        case PanelOverlay::Case::addToPinboard:
        case PanelOverlay::Case::tags:
            return 280;
        case PanelOverlay::Case::shortcutSheet:
            return 560;
        // current never yields this case; it completes the switch for a SheetKind built directly.
        case PanelOverlay::Case::filterTray:
            return 0;
        }
    }
    // The snippet editor's width, being the one alternative not handled above.
    return 640;
}

bool SheetKind::isCentered() const
{
    if (const auto* lift = std::get_if<PanelLift>(&what))
        return lift->liftCase == PanelLift::Case::fillIn;
    if (const auto* overlay = std::get_if<PanelOverlay>(&what))
        return overlay->overlayCase == PanelOverlay::Case::shortcutSheet;
    return true;
}

bool SheetKind::isNotched() const
{
    const auto* lift = std::get_if<PanelLift>(&what);
    return lift != nullptr && lift->liftCase != PanelLift::Case::fillIn;
}

bool SheetKind::fillsHeight() const
{
    // Null means a Lift or the snippet editor, and both fill the height.
    const auto* overlay = std::get_if<PanelOverlay>(&what);
    return overlay == nullptr || overlay->overlayCase == PanelOverlay::Case::shortcutSheet;
}

double SheetKind::shelfGap() const
{
    // Follows the notch: a preview Lift gets 5, a fill-in Lift 12.
    return isNotched() ? 5 : 12;
}

double SheetKind::cornerRadius() const
{
    return std::holds_alternative<PanelOverlay>(what) ? OverlayList::shelfCornerRadius : LiftSurface::shelfCornerRadius;
}

} // namespace tavlo
