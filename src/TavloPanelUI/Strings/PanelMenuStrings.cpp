// The menu texts' rows and accessors.
#include "TavloPanelUI/Strings/PanelMenuStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// The rows come from the header's list, so a text is added there and not here. Only entries that
// take arguments need an accessor written out below.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_MENU_STRINGS, PanelStringTable::standard, menu)

std::string PanelUIStrings::actionRemoveFrom(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::actionRemoveFrom, {LocalizationValue::text(pinboardName)}, locale);
}

std::string PanelUIStrings::actionPasteInto(std::string_view appName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::actionPasteInto, {LocalizationValue::text(appName)}, locale);
}

std::string PanelUIStrings::actionDeleteCount(std::int64_t count, const Locale& locale)
{
    // The count chooses between "Clip" and "Clips" as well as filling in the number.
    return PanelStringLookup::counted(row::actionDeleteCount, count, {}, locale);
}

} // namespace tavlo
