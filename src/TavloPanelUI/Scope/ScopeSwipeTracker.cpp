/*
 * Sums a gesture's deltas and answers each step with whether to consume the event and whether to
 * change scope.
 */
#include "TavloPanelUI/Scope/ScopeSwipeTracker.h"

#include <cmath>

namespace tavlo {

ScopeSwipeTracker::Step ScopeSwipeTracker::begin(double dx, double dy, bool rightToLeft)
{
    *this = ScopeSwipeTracker{.travel = dx, .vertical = dy};
    return recognise(rightToLeft);
}

ScopeSwipeTracker::Step ScopeSwipeTracker::change(double dx, double dy, bool rightToLeft)
{
    travel += dx;
    vertical += dy;
    return isHorizontal ? fire(rightToLeft) : recognise(rightToLeft);
}

bool ScopeSwipeTracker::end()
{
    const bool answer = isHorizontal;
    *this = ScopeSwipeTracker{};
    return answer;
}

ScopeSwipeTracker::Step ScopeSwipeTracker::recognise(bool rightToLeft)
{
    // With a vertical sum of 4, a travel of 6 is not enough, as 1.5 * 4 = 6 is not exceeded; 7 is.
    if (std::abs(travel) > recognitionDistance && std::abs(travel) > dominance * vertical) {
        isHorizontal = true;
        return fire(rightToLeft);
    }
    return {};
}

ScopeSwipeTracker::Step ScopeSwipeTracker::fire(bool rightToLeft)
{
    if (fired || std::abs(travel) < firingDistance)
        return {.consumed = true};
    fired = true;
    // Travel of -30 and then -12 makes -42, which is forward left to right and backward right to
    // left.
    return {.consumed = true, .forward = rightToLeft ? travel > 0 : travel < 0};
}

} // namespace tavlo
