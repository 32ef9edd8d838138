// The image of a clip drag: the first three dragged clips as stacked cards (168 × 112, radius 16,
// raised and shadowed; one card straight, two at −4° and +4°, three at −4°, 0° and +4°, each
// 6 points further right and down, the first on top), the count of all dragged clips in a badge
// at the stack's top trailing corner when there are several, and an optional text badge under
// the cards (the merged drag's "Merged", an Alt drag's paste shape). Drawn offscreen once when the
// drag starts (DragSource.h's renderDragImage).
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

struct ClipDragPreview {
    static constexpr std::size_t shownClips = 3;
    static constexpr double cardWidth = 168;
    static constexpr double cardHeight = 112;
    static constexpr double cardRadius = 16;
    static constexpr double cardStep = 6;
    static constexpr double tiltDegrees = 4;

    std::vector<ClipSummary> clips;
    std::unordered_map<ClipID, ClipDetail> details;
    std::optional<std::string> badge;

    // The card's tilt in degrees, for the card at `index` of `shown`.
    static double tilt(std::size_t index, std::size_t shown);
    ui::Size size() const;
    ui::View body(ui::Context& context) const;
    bool operator==(const ClipDragPreview&) const = default;
};

} // namespace tavlo
