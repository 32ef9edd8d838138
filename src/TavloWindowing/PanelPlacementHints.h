// What the placement learned from the front application, the pointer and Tavlo's own windows, in
// global points with y growing upward. Every field may be absent; the value with all absent is
// the empty hints.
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
    // Controls of another Tavlo window the user must still reach while the panel shows (the
    // onboarding window's Back and Continue); the panel leaves them free where the screen allows.
    std::optional<ui::Rect> keepClear;

    bool operator==(const PanelPlacementHints&) const = default;
};

} // namespace tavlo
