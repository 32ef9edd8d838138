// The waits of paste-key interception; every driver holds the standard values.
#pragma once

#include "Platform/Concurrency/Duration.h"

namespace tavlo {

struct InterceptionTiming {
    Duration settleDelay; // after each attempt to post the paste key
    Duration targetReadPollInterval; // between looks whether the window read a delivered entry
    Duration targetReadTimeout; // the longest wait for it to read one before the next press is delivered
    Duration secureInputPollInterval; // hotkey driver: between looks at secure input while suspended

    // 30 ms, 10 ms, 2 s, 250 ms.
    static const InterceptionTiming standard;

    bool operator==(const InterceptionTiming&) const = default;
};

inline constexpr InterceptionTiming InterceptionTiming::standard{Duration::milliseconds(30), Duration::milliseconds(10),
                                                                 Duration::seconds(2), Duration::milliseconds(250)};

} // namespace tavlo
