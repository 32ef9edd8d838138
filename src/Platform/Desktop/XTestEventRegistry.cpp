#include "Platform/Desktop/XTestEventRegistry.h"

#include <algorithm>
#include <utility>

namespace tavlo {

XTestEventRegistry::Watch::Watch(Watch&& other) noexcept : registry_(std::exchange(other.registry_, nullptr)), id_(other.id_)
{
}

XTestEventRegistry::Watch::~Watch()
{
    if (registry_ != nullptr)
        registry_->unwatch(id_);
}

XTestEventRegistry& XTestEventRegistry::shared()
{
    static XTestEventRegistry registry;
    return registry;
}

XTestEventRegistry::Watch XTestEventRegistry::watch(std::function<void()> wake)
{
    std::lock_guard lock(mutex_);
    const std::uint64_t id = ++lastWatcher_;
    watchers_.emplace(id, Watcher{std::move(wake), lastSettlement_});
    return Watch(*this, id);
}

void XTestEventRegistry::unwatch(std::uint64_t id)
{
    std::lock_guard lock(mutex_);
    watchers_.erase(id);
    dropCoveredLocked();
}

void XTestEventRegistry::notePosted(std::uint8_t keycode, bool isDown)
{
    std::lock_guard lock(mutex_);
    posted_.push_back({keycode, isDown, 0});
    if (posted_.size() > capacity)
        posted_.pop_front();
}

// The watchers are woken under the lock, so no wake reaches a watcher that has stopped watching.
void XTestEventRegistry::settlePosted()
{
    std::lock_guard lock(mutex_);
    const bool anyInFlight = std::any_of(posted_.begin(), posted_.end(), [](const Stroke& stroke) { return stroke.settlement == 0; });
    if (!anyInFlight)
        return;
    const Settlement settlement = ++lastSettlement_;
    for (Stroke& stroke : posted_) {
        if (stroke.settlement == 0)
            stroke.settlement = settlement;
    }
    dropCoveredLocked();
    for (const auto& [id, watcher] : watchers_)
        watcher.wake();
}

bool XTestEventRegistry::claim(std::uint8_t keycode, bool isDown)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(posted_.begin(), posted_.end(),
                                    [&](const Stroke& stroke) { return stroke.keycode == keycode && stroke.isDown == isDown; });
    if (found == posted_.end())
        return false;
    posted_.erase(found);
    return true;
}

XTestEventRegistry::Settlement XTestEventRegistry::lastSettlement()
{
    std::lock_guard lock(mutex_);
    return lastSettlement_;
}

void XTestEventRegistry::covered(const Watch& watch, Settlement settlement)
{
    std::lock_guard lock(mutex_);
    const auto watcher = watchers_.find(watch.id_);
    if (watcher == watchers_.end())
        return;
    watcher->second.covered = std::max(watcher->second.covered, settlement);
    dropCoveredLocked();
}

void XTestEventRegistry::dropCoveredLocked()
{
    Settlement coveredByAll = lastSettlement_;
    for (const auto& [id, watcher] : watchers_)
        coveredByAll = std::min(coveredByAll, watcher.covered);
    std::erase_if(posted_, [&](const Stroke& stroke) { return stroke.settlement != 0 && stroke.settlement <= coveredByAll; });
}

} // namespace tavlo
