// The shortcut sheet's row titles and their accessors.
#include "TavloPanelUI/PanelShortcutSheetStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"

namespace tavlo {

TAVLO_PANEL_FAMILY(TAVLO_PANEL_SHORTCUT_SHEET_STRINGS, PanelStringTable::standard, shortcutSheet)

} // namespace tavlo
