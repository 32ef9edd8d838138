// One notice on the clip store's change stream.
//
// Subscribers (the panel, the queue, automation, organization caches, schedulers) update what they
// show from these notices instead of reloading the history. `inserted` and `lifted` put the clip at
// the top of the recency order; `updated` leaves it where it stands; `deleted` may name clips a
// subscriber never showed, or none at all; `reset` asks subscribers to drop what they derived and
// reload. Notices stay in memory and have no equality.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"

#include <variant>
#include <vector>

namespace tavlo {

struct ClipChange {
    // A captured or imported clip was stored as a new clip.
    struct Inserted {
        ClipSummary summary;
    };
    // An existing clip became the most recent one: its content was captured again or a use was
    // recorded. The summary is complete, so a subscriber that never saw the clip can show it.
    struct Lifted {
        ClipSummary summary;
    };
    // Something shown in the summary changed; the clip keeps its place.
    struct Updated {
        ClipSummary summary;
    };
    // These clips are gone from the history.
    struct Deleted {
        std::vector<ClipID> clips;
    };
    // The history changed in a way single notices do not describe.
    struct Reset { };

    std::variant<Inserted, Lifted, Updated, Deleted, Reset> change;
};

} // namespace tavlo
