// One change as the pasteboard read it when it was announced.
#pragma once

#include "TavloDomain/PasteboardSnapshot.h"

namespace tavlo {

struct NoticedCopy {
    // What was read; for a read that timed out, what it had gathered by then (its declared types
    // and the items read whole).
    PasteboardSnapshot snapshot;
    // The read gave up: its owner did not deliver the rest in time.
    bool timedOut = false;

    bool operator==(const NoticedCopy&) const = default;
};

} // namespace tavlo
