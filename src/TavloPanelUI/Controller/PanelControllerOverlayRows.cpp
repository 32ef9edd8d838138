// The rows of whichever overlay is open, by index, as the overlay's keys reach them.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Organization/MembershipRow.h"
#include "TavloPanelUI/Overlays/PanelActionItem.h"
#include "TavloPanelUI/Overlays/ShortcutSheet.h"

namespace tavlo {

// Counts the same freshly built lists that activateOverlayRow indexes, so three membership rows
// mean that rows 0 to 2 can be activated. No overlay and the filter tray both count as zero rows.
std::int64_t PanelController::overlayRowCount() const
{
    const std::optional<PanelOverlay> overlay = app->panel->overlay.get();
    if (!overlay)
        return 0;
    switch (overlay->overlayCase) {
    case PanelOverlay::Case::actions:
        return static_cast<std::int64_t>(actionOverlayItems(locale()).size());
    case PanelOverlay::Case::addToPinboard:
    case PanelOverlay::Case::tags:
        return static_cast<std::int64_t>(membershipRows(locale()).size());
    case PanelOverlay::Case::shortcutSheet:
        return static_cast<std::int64_t>(ShortcutSheet::rows(overlayFilter.get(), *this, locale()).size());
    case PanelOverlay::Case::filterTray:
        return 0;
    }
    return 0;
}

// The list is built anew for each call, so the index is checked against the rows as they are now:
// if five rows have shrunk to three, row 4 does nothing.
void PanelController::activateOverlayRow(std::int64_t row, bool keepsOpen)
{
    const std::optional<PanelOverlay> overlay = app->panel->overlay.get();
    // A negative row has to be turned away before the cast below, which would make -1 the largest
    // std::size_t.
    if (!overlay || row < 0)
        return;
    const auto index = static_cast<std::size_t>(row);
    switch (overlay->overlayCase) {
    case PanelOverlay::Case::actions:
        // An Actions row always closes its overlay.
        if (const std::vector<PanelActionItem> items = actionOverlayItems(locale()); index < items.size())
            run(items[index]);
        return;
    case PanelOverlay::Case::addToPinboard:
    case PanelOverlay::Case::tags:
        if (const std::vector<MembershipRow> rows = membershipRows(locale()); index < rows.size())
            runMembershipRow(rows[index], keepsOpen);
        return;
    // The shortcut sheet has rows to count but nothing to run.
    case PanelOverlay::Case::shortcutSheet:
    case PanelOverlay::Case::filterTray:
        return;
    }
}

} // namespace tavlo
