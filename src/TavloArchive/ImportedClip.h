// One clip read from another clipboard manager's history: the clip as capture would hand it to
// ingest, the first and last copy that the other application recorded, how often it was copied
// and whether it was pinned there.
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
};

} // namespace tavlo
