// How long the capture engine waits before its next poll, chosen by how long the user has been
// away from keyboard and mouse, and how late the timer may fire.
//
// A plain value held in the capture configuration. No invariant is enforced: the intervals need
// not be ordered and the factors may hold anything; the operations clamp the factors where
// they use them.
#pragma once

#include "Platform/Concurrency/Duration.h"

namespace tavlo {

struct PollCadence {
    Duration active = Duration::milliseconds(250); // idle for less than `activeWindow`
    Duration recent = Duration::milliseconds(750); // idle for less than `recentWindow`
    Duration idle = Duration::seconds(3); // idle for longer
    double lowPowerMultiplier = 2.0; // stretches the interval in low power mode
    double leewayFraction = 0.2; // share of the interval the timer may fire late

    static constexpr double activeWindow = 10; // seconds
    static constexpr double recentWindow = 120; // seconds

    // 0.25 s, 0.75 s, 3 s, 2.0 and 0.2.
    static const PollCadence default_;

    // The default cadence under the hidden minimum poll interval `minimum`: `active` becomes it,
    // and it is a floor for `recent` and `idle`.
    static PollCadence withMinimumPollInterval(Duration minimum);

    // `active` below 10 s of idleness, `recent` below 120 s, else `idle` (a NaN counts as idle, a
    // negative value as active); in low power mode times the multiplier, raised to at least 1.
    Duration interval(double idleSeconds, bool lowPower) const;
    // The interval times the leeway fraction clamped to 0 ... 1.
    Duration leeway(Duration interval) const;

    bool operator==(const PollCadence&) const = default;
};

inline const PollCadence PollCadence::default_{};

} // namespace tavlo
