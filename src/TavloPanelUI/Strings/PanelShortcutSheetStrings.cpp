// The shortcut sheet's row titles and their accessors.
#include "TavloPanelUI/Strings/PanelShortcutSheetStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

TAVLO_PANEL_FAMILY(TAVLO_PANEL_SHORTCUT_SHEET_STRINGS, PanelStringTable::standard, shortcutSheet)

} // namespace tavlo
