// What the preview pane shows: its own snapshot of the focused clip and the paste shapes offered
// for it, so a burst of focus changes reaches the pane as one update. The empty value (no clip)
// lets the pane read the panel model's live focus instead.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/PasteShape.h"

#include <optional>
#include <vector>

namespace tavlo {

struct PaneFocus {
    std::optional<ClipID> clip;
    std::vector<PasteShape> shapes;
    PasteShape shape = PasteShape::original;

    bool operator==(const PaneFocus&) const = default;
};

} // namespace tavlo
