// The regions of the panel that screen-reader focus moves between, in the order the panel visits
// them. A region's raw value is its position in that order; no other integer names a region.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <vector>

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

// The region a region step lands on among the regions present, wrapping at both ends. From a
// region no longer present, forward goes to the first present one after it (else the first), and
// backward to the last present one before it (else the last). No region present gives `query`.
PanelRegion nextRegion(const std::vector<PanelRegion>& present, bool forward, PanelRegion current);

} // namespace tavlo
