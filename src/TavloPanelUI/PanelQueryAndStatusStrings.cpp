// The rows and accessors of the search field, filter tray, status cluster and pause menu texts.
#include "TavloPanelUI/PanelQueryAndStatusStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"

namespace tavlo {
namespace {

constexpr std::string_view table = PanelStringTable::standard;

namespace row {
// Each row gets a name in this namespace, so an accessor and its row can share a name without
// clashing.
TAVLO_PANEL_QUERY_AND_STATUS_STRINGS(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)
} // namespace row

// Built from the same list as the named rows, so the two can't drift apart when a text is added or
// removed.
constexpr PanelString rows[] = {
    TAVLO_PANEL_QUERY_AND_STATUS_STRINGS(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};

} // namespace

// Writes the accessors of the first kind of row; the four that take a count, a name or a position
// follow by hand.
TAVLO_PANEL_QUERY_AND_STATUS_STRINGS(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string PanelUIStrings::statusQueueCount(std::int64_t count, const Locale& locale)
{
    // Goes through counted, which takes the number apart from the other arguments; this text has
    // none.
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
    // The position is a place and not an amount, so it goes in as a plain numeric argument through
    // formatted and not through counted.
    return PanelStringLookup::formatted(row::clipVoiceControlName, {position}, locale);
}

std::span<const PanelString> PanelStringTables::queryAndStatus()
{
    return rows;
}

} // namespace tavlo
