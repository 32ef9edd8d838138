// The undo record of the most recent pinboard deletion: the pinboard as the list held it, and the
// clips that were on it in the order the clip query gave them (none for a smart pinboard, and none
// when the model had no clip search). Compared field by field.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/Pinboard.h"

#include <vector>

namespace tavlo {

struct DeletedPinboard {
    Pinboard board;
    std::vector<ClipID> clips;

    bool operator==(const DeletedPinboard&) const = default;
};

} // namespace tavlo
