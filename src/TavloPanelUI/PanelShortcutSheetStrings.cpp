// The shortcut sheet's row titles and their accessors.
#include "TavloPanelUI/PanelShortcutSheetStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"

namespace tavlo {
namespace {

constexpr std::string_view table = PanelStringTable::standard;

namespace row {
TAVLO_PANEL_SHORTCUT_SHEET_STRINGS(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)
} // namespace row

constexpr PanelString rows[] = {
    TAVLO_PANEL_SHORTCUT_SHEET_STRINGS(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};

} // namespace

TAVLO_PANEL_SHORTCUT_SHEET_STRINGS(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::span<const PanelString> PanelStringTables::shortcutSheet()
{
    return rows;
}

} // namespace tavlo
