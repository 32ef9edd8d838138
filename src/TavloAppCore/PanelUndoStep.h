// One reversible step of the panel's undo history. Applying a step (`PanelModel::applyUndoStep`)
// does what it names and gives the step that reverses it, so a step and its reverse move between
// the undo and the redo stack.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipMutation.h"
#include "TavloDomain/PinboardID.h"

#include <utility>
#include <variant>
#include <vector>

namespace tavlo {

struct PanelUndoStep {
    // Shows the clips again and takes them out of the deletion queue.
    struct Unhide {
        std::vector<ClipID> clips;
    };
    // Hides the clips again and queues them for deletion again; only ever the reverse of Unhide.
    struct Hide {
        std::vector<ClipID> clips;
    };
    // Each mutation applied to its clip, in order.
    struct Mutations {
        std::vector<std::pair<ClipID, ClipMutation>> entries;
    };
    // Records that the clips were added to (or removed from) the board; applying it does the opposite.
    struct Membership {
        bool added;
        std::vector<ClipID> clips;
        PinboardID board;
    };

    std::variant<Unhide, Hide, Mutations, Membership> step;
};

} // namespace tavlo
