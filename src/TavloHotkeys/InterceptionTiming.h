// The four waits of paste-key interception; every driver holds the standard values.
#pragma once

#include "Platform/Concurrency/Duration.h"

namespace tavlo {

struct InterceptionTiming {
    Duration settleDelay; // after each attempt to post the paste key
    Duration keyReleasePollInterval; // hotkey driver: between looks at the V key after posting
    Duration keyReleaseTimeout; // hotkey driver: the longest wait for the V key to come up
    Duration secureInputPollInterval; // hotkey driver: between looks at secure input while suspended

    // 30 ms, 10 ms, 1 s, 250 ms.
    static const InterceptionTiming standard;

    bool operator==(const InterceptionTiming&) const = default;
};

inline constexpr InterceptionTiming InterceptionTiming::standard{Duration::milliseconds(30), Duration::milliseconds(10),
                                                                 Duration::seconds(1), Duration::milliseconds(250)};

} // namespace tavlo
