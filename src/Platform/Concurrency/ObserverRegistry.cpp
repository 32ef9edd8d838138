/*
 * Keeps type-erased observers under increasing keys and calls them with a pointer to a value.
 * Adding and cancelling lock the registry's mutex, while notify() takes over its caller's lock and
 * releases it before the first call.
 */
#include "Platform/Concurrency/Observable.h"

#include <vector>

namespace tavlo {

ObserverRegistry::ObserverRegistry() = default;

ObserverRegistry::~ObserverRegistry() = default;

Subscription ObserverRegistry::add(const std::shared_ptr<ObserverRegistry>& registry, ErasedObserver observer)
{
    std::lock_guard lock(registry->mutex);
    const std::uint64_t key = registry->nextKey_++;
    registry->observers_.emplace(key, std::make_shared<const ErasedObserver>(std::move(observer)));
    // Holds the registry weakly, so the callback does not keep it alive and does nothing once it
    // is gone.
    return Subscription([weak = std::weak_ptr(registry), key] {
        if (const std::shared_ptr<ObserverRegistry> alive = weak.lock()) {
            std::lock_guard lock(alive->mutex);
            alive->observers_.erase(key);
        }
    });
}

// The observers are copied out first: one may subscribe or cancel while it is called.
void ObserverRegistry::notify(std::unique_lock<std::mutex> lock, const void* value)
{
    // Shared ownership keeps an observer cancelled during the round alive; it is still called.
    std::vector<std::shared_ptr<const ErasedObserver>> observers;
    observers.reserve(observers_.size());
    for (const auto& [key, observer] : observers_)
        observers.push_back(observer);
    lock.unlock();
    for (const auto& observer : observers)
        (*observer)(value);
}

} // namespace tavlo
