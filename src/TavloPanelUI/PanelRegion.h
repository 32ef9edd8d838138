// The regions of the panel that screen-reader focus moves between, in the order the panel visits
// them. A region's raw value is its position in that order; no other integer names a region.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>

namespace tavlo {

enum class PanelRegion {
    query = 0,
    scopeBar = 1,
    statusCluster = 2,
    banner = 3,
    codeSlot = 4, // the one-time code slot
    queueTray = 5,
    clipArea = 6,
    previewPane = 7,
    footer = 8,
};

template <> struct RawValues<PanelRegion> {
    static constexpr std::array<PanelRegion, 9> cases{
        PanelRegion::query,     PanelRegion::scopeBar, PanelRegion::statusCluster, PanelRegion::banner, PanelRegion::codeSlot,
        PanelRegion::queueTray, PanelRegion::clipArea, PanelRegion::previewPane,   PanelRegion::footer,
    };
};

} // namespace tavlo
