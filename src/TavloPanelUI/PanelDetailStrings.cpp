// The detail texts' rows and accessors.
#include "TavloPanelUI/PanelDetailStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"

#include <array>

namespace tavlo {
namespace {

constexpr std::string_view table = PanelStringTable::details;

namespace row {
TAVLO_PANEL_DETAIL_STRINGS(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)
} // namespace row

// Built from the same list as the single rows above, so a string added to the list turns up in
// both.
constexpr PanelString rows[] = {TAVLO_PANEL_DETAIL_STRINGS(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};

// Three regions are named by keys that differ from their case: statusCluster, clipArea, previewPane.
constexpr std::array<const PanelString*, 9> regionRows{
    &row::detailRegionQuery,     &row::detailRegionScopeBar, &row::detailRegionStatus,
    &row::detailRegionBanner,    &row::detailRegionCodeSlot, &row::detailRegionQueueTray,
    &row::detailRegionClips,     &row::detailRegionPreview,  &row::detailRegionFooter,
};
// Stops the build when a region is added without a row. It compares only the counts, so a wrong
// order goes unnoticed.
static_assert(regionRows.size() == allCases<PanelRegion>().size());

} // namespace

// Only the first kind of entry gets its accessor here; the other three are passed over.
TAVLO_PANEL_DETAIL_STRINGS(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string PanelUIStrings::detailImageZoomLevel(std::int64_t percent, const Locale& locale)
{
    return PanelStringLookup::formatted(row::detailImageZoomLevel, {percent}, locale);
}

std::string PanelUIStrings::regionName(PanelRegion region, const Locale& locale)
{
    return PanelStringLookup::text(*regionRows[static_cast<std::size_t>(rawValue(region))], locale);
}

// The span refers to a constant array of static lifetime, so callers may keep it.
std::span<const PanelString> PanelStringTables::details()
{
    return rows;
}

} // namespace tavlo
