/*
 * Picks the region that focus moves to, forward or back, among those present, wrapping round at
 * both ends. The list must be in PanelRegion's order: when the current region is not in it, the
 * search compares raw values and takes the first match.
 */
#include "TavloPanelUI/PanelRegion.h"

#include <algorithm>

namespace tavlo {

PanelRegion nextRegion(const std::vector<PanelRegion>& present, bool forward, PanelRegion current)
{
    if (present.empty())
        return PanelRegion::query;
    const auto count = static_cast<std::ptrdiff_t>(present.size());
    if (const auto found = std::ranges::find(present, current); found != present.end()) {
        const std::ptrdiff_t index = found - present.begin();
        // Going back adds count - 1 so that the sum is never negative: with 4 present, index 0
        // gives (0 + 3) % 4 = 3, the last one.
        return present[static_cast<std::size_t>((index + (forward ? 1 : count - 1)) % count)];
    }
    if (forward) {
        // With query, clipArea and footer present and banner as the current region, forward finds
        // clipArea and back finds query.
        const auto after = std::ranges::find_if(present, [&](PanelRegion region) { return region > current; });
        return after != present.end() ? *after : present.front();
    }
    const auto before = std::ranges::find_if(present.rbegin(), present.rend(), [&](PanelRegion region) { return region < current; });
    return before != present.rend() ? *before : present.back();
}

} // namespace tavlo
