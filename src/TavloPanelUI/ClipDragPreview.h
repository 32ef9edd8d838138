// The image of a clip drag: the first dragged clips' titles stacked on a card, with the count of
// the rest and an optional badge (the merged drag's "Merged", an Alt drag's paste shape). Drawn
// offscreen once when the drag starts (DragSource.h's renderDragImage).
#pragma once

#include "Platform/UI/Geometry.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct ClipDragPreview {
    static constexpr std::size_t shownClips = 3;
    static constexpr double width = 220;

    std::vector<ClipSummary> clips;
    std::optional<std::string> badge;

    ui::Size size() const;
    ui::View body(ui::Context& context) const;
    bool operator==(const ClipDragPreview&) const = default;
};

} // namespace tavlo
