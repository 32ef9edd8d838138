// One clip read from another clipboard manager's history: the clip as capture would hand it to
// ingest, the first and last copy that the other application recorded, how often it was copied
// and whether it was pinned there; or the mark of an item that could not be read.
#pragma once

#include "TavloDomain/CapturedClip.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>

namespace tavlo {

struct ImportedClip {
    CapturedClip clip;
    Timestamp firstCopiedAt;
    Timestamp lastCopiedAt;
    std::int64_t copyCount; // at least 1
    bool isPinned;
    // An item the other application holds that could not be read in (its content beyond what one
    // copy may hold): `clip` is empty, and an import counts the item as failed, so that its report
    // accounts for every item.
    bool isUnreadable = false;

    static ImportedClip unreadable() { return ImportedClip{{}, Timestamp(0), Timestamp(0), 1, false, true}; }
};

} // namespace tavlo
