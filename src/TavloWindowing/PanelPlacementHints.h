// What the placement learned from the front application and the pointer, in global points with
// y growing upward. Every field may be absent; the value with all four absent is the empty hints.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <optional>

namespace tavlo {

struct PanelPlacementHints {
    std::optional<ui::Rect> caretRect;
    std::optional<ui::Rect> focusedElementFrame;
    // Used by the screen choice only.
    std::optional<ui::Rect> focusedWindowFrame;
    std::optional<ui::Point> mouseLocation;

    bool operator==(const PanelPlacementHints&) const = default;
};

} // namespace tavlo
