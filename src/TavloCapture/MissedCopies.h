// The tally of pasteboard changes capture saw but was not allowed to read, and what the system
// said the latest of them held, so the user can be told that copies are being missed.
//
// The engine adds one for each such change, replacing (not merging) the patterns, and resets the
// tally when it starts and when access is granted again.
#pragma once

#include "TavloSystem/DetectedPatterns.h"

#include <cstdint>

namespace tavlo {

struct MissedCopies {
    std::int64_t count = 0;
    DetectedPatterns patterns; // of the most recent missed copy

    bool operator==(const MissedCopies&) const = default;
};

} // namespace tavlo
