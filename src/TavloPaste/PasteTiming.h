// The three waits of a paste: after the target came to the front, between the pasteboard write
// and the paste keystroke, and before the previous clipboard is put back. A zero wait does not
// sleep at all.
#pragma once

#include "Platform/Concurrency/Duration.h"

namespace tavlo {

struct PasteTiming {
    Duration afterActivation; // after a successful activation of the target, before the write
    Duration afterWrite; // least time between the write and the keystroke
    Duration restoreClipboardAfter; // between scheduling a restore and attempting it

    // 0.06 s, none, 0.5 s.
    static const PasteTiming default_;

    bool operator==(const PasteTiming&) const = default;
};

inline constexpr PasteTiming PasteTiming::default_{Duration::milliseconds(60), Duration::zero(), Duration::milliseconds(500)};

} // namespace tavlo
