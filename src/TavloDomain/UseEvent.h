// A use of a clip that the clip store records: a paste in some shape, or a copy to the pasteboard,
// each with the application concerned. The store raises the matching count, adds a history event
// and lifts the clip to the top of the recency order, unless the use says to leave it in its place
// (the user's "Move pasted clips to the top" is off). It stays in memory and has no equality.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/PasteShape.h"

#include <optional>
#include <variant>

namespace tavlo {

struct UseEvent {
    struct Pasted {
        std::optional<AppIdentity> target; // the application pasted into
        PasteShape shape;
    };
    struct Copied {
        std::optional<AppIdentity> target; // the application recorded with the copy
    };

    std::variant<Pasted, Copied> use;
    // False keeps the clip where it stands in the recency order; the use is still counted.
    bool liftsToTop = true;
};

} // namespace tavlo
