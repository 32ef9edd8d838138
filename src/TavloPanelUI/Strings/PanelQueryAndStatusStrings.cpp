// The rows and accessors of the search field, filter tray, status cluster and pause menu texts.
#include "TavloPanelUI/Strings/PanelQueryAndStatusStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// Builds the rows of the search, filter, status and pause texts and defines the accessors that
// fill in a number or a name. Texts whose wording changes with the number go through counted,
// which gets both forms from the row; the rest go through formatted.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_QUERY_AND_STATUS_STRINGS, PanelStringTable::standard, queryAndStatus)

std::string PanelUIStrings::statusQueueCount(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::statusQueueCount, count, {}, locale);
}

std::string PanelUIStrings::pauseMinutes(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::pauseMinutes, count, {}, locale);
}

std::string PanelUIStrings::pauseUntilQuits(std::string_view appName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::pauseUntilQuits, {LocalizationValue::text(appName)}, locale);
}

std::string PanelUIStrings::clipVoiceControlName(std::int64_t position, const Locale& locale)
{
    // A position is a label and not an amount, so one form serves every number and no plural is
    // chosen.
    return PanelStringLookup::formatted(row::clipVoiceControlName, {position}, locale);
}

} // namespace tavlo
