// Moments that tests fix as "now" or as the time of a record. A moment that several tests share
// is defined once here, so that sources compiled in one batch agree on it.
#pragma once

#include "TavloSupport/Timestamp.h"

namespace tavlo::testing::moments {

// 2023-11-14T22:13:20Z.
inline constexpr Timestamp now{1'700'000'000'000};
// 2015-10-21T23:29:24Z, a Wednesday: 16:29:24 in Los Angeles (PDT, UTC-7).
inline constexpr Timestamp october21{1'445'470'164'000};
// Friday, 15 March 2024, 12:00 in Istanbul.
inline constexpr Timestamp noon{1'710'493'200'000};
// 2026-03-02T09:05:03Z.
inline constexpr Timestamp aMorning{1'772'442'303'000};

} // namespace tavlo::testing::moments
