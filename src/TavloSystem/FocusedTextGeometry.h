// Where the text cursor is: the caret or selection bounds and the frame of the focused element.
#pragma once

#include "TavloSystem/ScreenRect.h"

#include <optional>

namespace tavlo {

struct FocusedTextGeometry {
    // Absent when the element reports none, or reports the all-zero rectangle.
    std::optional<ScreenRect> caretRect;
    std::optional<ScreenRect> elementFrame;

    bool isEmpty() const { return !caretRect && !elementFrame; }
    bool operator==(const FocusedTextGeometry&) const = default;
};

} // namespace tavlo
