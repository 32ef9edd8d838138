#include "Platform/Desktop/XTestEventRegistry.h"

#include "Platform/Concurrency/SystemContinuousClock.h"

#include <algorithm>

namespace tavlo {

XTestEventRegistry::XTestEventRegistry(const ContinuousClock& clock) : clock_(&clock)
{
}

XTestEventRegistry::XTestEventRegistry() : XTestEventRegistry(SystemContinuousClock::shared())
{
}

XTestEventRegistry& XTestEventRegistry::shared()
{
    static XTestEventRegistry registry;
    return registry;
}

void XTestEventRegistry::setClock(const ContinuousClock* clock)
{
    std::lock_guard lock(mutex_);
    clock_ = clock != nullptr ? clock : &SystemContinuousClock::shared();
    posted_.clear();
}

void XTestEventRegistry::notePosted(std::uint8_t keycode, bool isDown)
{
    std::lock_guard lock(mutex_);
    dropExpiredLocked(clock_->now());
    posted_.push_back({keycode, isDown, std::nullopt});
    if (posted_.size() > capacity)
        posted_.pop_front();
}

void XTestEventRegistry::settlePosted()
{
    std::lock_guard lock(mutex_);
    const Duration now = clock_->now();
    for (auto stroke = posted_.rbegin(); stroke != posted_.rend() && !stroke->settledAt; ++stroke)
        stroke->settledAt = now;
}

bool XTestEventRegistry::claim(std::uint8_t keycode, bool isDown)
{
    std::lock_guard lock(mutex_);
    dropExpiredLocked(clock_->now());
    const auto found = std::find_if(posted_.begin(), posted_.end(),
                                    [&](const Stroke& stroke) { return stroke.keycode == keycode && stroke.isDown == isDown; });
    if (found == posted_.end())
        return false;
    posted_.erase(found);
    return true;
}

// Notes settle in the order they were made, so the expired ones are at the front.
void XTestEventRegistry::dropExpiredLocked(Duration now)
{
    while (!posted_.empty() && posted_.front().settledAt && now - *posted_.front().settledAt > graceAfterRoundTrip)
        posted_.pop_front();
}

} // namespace tavlo
