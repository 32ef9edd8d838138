/*
 * Turns readings of the application's state into a decision to pulse the tray icon, and supplies
 * the pulse's shape over time. observe compares each snapshot with the one it kept, and
 * shouldStart each time with the last accepted start, so both need an object that lives across
 * calls. A MenuBarPulse is plain data: transformAt interpolates its keyframes for whatever time it
 * is given.
 */
#include "TavloMenuBarUI/MenuBarTick.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

bool MenuBarTickDetector::observe(const MenuBarTickSnapshot& snapshot)
{
    if (!last) {
        last = snapshot;
        return false;
    }
    const MenuBarTickSnapshot& previous = *last;
    bool tick = snapshot.newestClipCreatedAt
        && (!previous.newestClipCreatedAt || *snapshot.newestClipCreatedAt > *previous.newestClipCreatedAt) && snapshot.ticksOnCapture
        && !snapshot.isPanelVisible;
    if (previous.isPaused && !snapshot.isPaused) {
        tick = tick || !resumeRequestedByUser;
        resumeRequestedByUser = false;
    }
    // Stored last because `previous` refers into `last`; assigning earlier would compare the
    // snapshot with itself.
    last = snapshot;
    return tick;
}

bool MenuBarPulseGate::shouldStart(double time)
{
    if (lastStart && time - *lastStart < minimumInterval)
        return false;
    lastStart = time;
    return true;
}

const MenuBarPulse& MenuBarPulse::standard()
{
    static const MenuBarPulse pulse{{{0, 0, 0}, {0.07, -2, -6}, {0.14, 0.5, 2}, {0.2, 0, 0}}, 0.05, 0.15};
    return pulse;
}

const MenuBarPulse& MenuBarPulse::reducedMotion()
{
    static const MenuBarPulse pulse{{}, 0.0, 0.2};
    return pulse;
}

long long MenuBarPulse::swapDelayMilliseconds() const
{
    return static_cast<long long>(signalFrom * 1000.0);
}

long long MenuBarPulse::swapLengthMilliseconds() const
{
    return static_cast<long long>((signalTo - signalFrom) * 1000.0);
}

namespace {

// The segments ease out, then in and out twice, as the lift settles.
double eased(std::size_t segment, double t)
{
    if (segment == 0)
        return 1.0 - (1.0 - t) * (1.0 - t);
    return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
}

} // namespace

MenuBarPulse::Keyframe MenuBarPulse::transformAt(double time) const
{
    if (keyframes.empty())
        return {time, 0, 0};
    if (time <= keyframes.front().time)
        return {time, keyframes.front().offsetY, keyframes.front().rotation};
    for (std::size_t i = 1; i < keyframes.size(); ++i) {
        const Keyframe& from = keyframes[i - 1];
        const Keyframe& to = keyframes[i];
        if (time <= to.time) {
            // The max keeps the division finite when two keyframes share a time. At 0.035 s of the
            // standard pulse the fraction 0.5 eases to 0.75, giving an offset of -1.5 and a
            // rotation of -4.5.
            const double t = eased(i - 1, (time - from.time) / std::max(1e-9, to.time - from.time));
            return {time, from.offsetY + (to.offsetY - from.offsetY) * t, from.rotation + (to.rotation - from.rotation) * t};
        }
    }
    return {time, keyframes.back().offsetY, keyframes.back().rotation};
}

} // namespace tavlo
