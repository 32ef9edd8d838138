// The detail texts' rows and accessors.
#include "TavloPanelUI/Strings/PanelDetailStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

#include <array>

namespace tavlo {

TAVLO_PANEL_FAMILY(TAVLO_PANEL_DETAIL_STRINGS, PanelStringTable::details, details)

namespace {

// Three regions are named by keys that differ from their case: statusCluster, clipArea, previewPane.
constexpr std::array<const PanelString*, 9> regionRows{
    &row::detailRegionQuery,  &row::detailRegionScopeBar, &row::detailRegionStatus,
    &row::detailRegionBanner, &row::detailRegionCodeSlot, &row::detailRegionQueueTray,
    &row::detailRegionClips,  &row::detailRegionPreview,  &row::detailRegionFooter,
};
static_assert(regionRows.size() == allCases<PanelRegion>().size());

} // namespace

std::string PanelUIStrings::detailImageZoomLevel(std::int64_t percent, const Locale& locale)
{
    return PanelStringLookup::formatted(row::detailImageZoomLevel, {percent}, locale);
}

std::string PanelUIStrings::regionName(PanelRegion region, const Locale& locale)
{
    return PanelStringLookup::text(*regionRows[static_cast<std::size_t>(rawValue(region))], locale);
}

} // namespace tavlo
