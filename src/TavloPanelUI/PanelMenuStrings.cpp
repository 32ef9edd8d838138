// The menu texts' rows and accessors.
#include "TavloPanelUI/PanelMenuStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"

namespace tavlo {
namespace {

constexpr std::string_view table = PanelStringTable::standard;

namespace row {
// The list of texts is expanded three times with different macros: here for the named rows that
// the accessors below refer to, then for the array, then for the accessors the macro can define
// itself.
TAVLO_PANEL_MENU_STRINGS(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)
} // namespace row

// All four kinds of row get the same entry macro, so none is left out of what menu() returns.
constexpr PanelString rows[] = {TAVLO_PANEL_MENU_STRINGS(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};

} // namespace

// Only the first kind is defined by macro; the other three are skipped here.
TAVLO_PANEL_MENU_STRINGS(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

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
    // The count has its own parameter, so the list of further arguments stays empty.
    return PanelStringLookup::counted(row::actionDeleteCount, count, {}, locale);
}

std::span<const PanelString> PanelStringTables::menu()
{
    return rows;
}

} // namespace tavlo
