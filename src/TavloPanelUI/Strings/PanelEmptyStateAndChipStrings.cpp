// The rows and accessors of the empty states, scope tabs, query chips and row labels.
#include "TavloPanelUI/Strings/PanelEmptyStateAndChipStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// Builds the localized texts that need an argument for empty searches, query chips and the labels
// of clip rows. The header's list is expanded first, because the accessors below name its entries
// through row::. Each accessor then hands its row, its arguments and the locale to
// PanelStringLookup and keeps nothing between calls.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_EMPTY_STATE_AND_CHIP_STRINGS, PanelStringTable::standard, emptyStatesAndChips)

std::string PanelUIStrings::emptySearchFilters(std::string_view scope, const Locale& locale)
{
    return PanelStringLookup::formatted(row::emptySearchFilters, {LocalizationValue::text(scope)}, locale);
}

std::string PanelUIStrings::emptySearchIn(std::string_view query, std::string_view scope, const Locale& locale)
{
    // The order has to follow the row's two %@ marks, searched text first and scope second; both
    // are text, so a swap would still compile.
    return PanelStringLookup::formatted(row::emptySearchIn, {LocalizationValue::text(query), LocalizationValue::text(scope)}, locale);
}

std::string PanelUIStrings::emptyRemoveFilter(std::string_view filter, const Locale& locale)
{
    return PanelStringLookup::formatted(row::emptyRemoveFilter, {LocalizationValue::text(filter)}, locale);
}

std::string PanelUIStrings::chipLastDays(std::int64_t days, const Locale& locale)
{
    // The row has a singular and a plural wording, so days goes in as the count that chooses
    // between them; the empty list means that there are no further arguments.
    return PanelStringLookup::counted(row::chipLastDays, days, {}, locale);
}

std::string PanelUIStrings::chipSince(std::string_view date, const Locale& locale)
{
    return PanelStringLookup::formatted(row::chipSince, {LocalizationValue::text(date)}, locale);
}

std::string PanelUIStrings::a11yOnBoards(std::string_view boards, const Locale& locale)
{
    return PanelStringLookup::formatted(row::a11yOnBoards, {LocalizationValue::text(boards)}, locale);
}

std::string PanelUIStrings::a11yQueued(std::int64_t position, const Locale& locale)
{
    // The number goes in without LocalizationValue::text because the row's mark is %lld and not
    // %@.
    return PanelStringLookup::formatted(row::a11yQueued, {position}, locale);
}

std::string PanelUIStrings::a11yPosition(std::int64_t number, const Locale& locale)
{
    return PanelStringLookup::formatted(row::a11yPosition, {number}, locale);
}

std::string PanelUIStrings::a11ySelectedOrder(std::int64_t order, const Locale& locale)
{
    return PanelStringLookup::formatted(row::a11ySelectedOrder, {order}, locale);
}

std::string PanelUIStrings::a11yHintPaste(std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(row::a11yHintPaste, {LocalizationValue::text(app)}, locale);
}

} // namespace tavlo
