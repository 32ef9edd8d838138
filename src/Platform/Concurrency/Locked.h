// A value reachable only while its mutex is held.
//
// For short critical sections (subscriber maps, caches, flags): the function passed to withLock
// must not suspend, block on I/O or lock the same box again. The mutex is released before an
// exception leaves withLock.
#pragma once

#include <mutex>
#include <utility>

namespace tavlo {

template <typename Value> class Locked {
public:
    Locked() = default;
    explicit Locked(Value initial) : value_(std::move(initial)) { }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    template <typename Function> decltype(auto) withLock(Function&& function)
    {
        std::lock_guard lock(mutex_);
        return std::forward<Function>(function)(value_);
    }

    template <typename Function> decltype(auto) withLock(Function&& function) const
    {
        std::lock_guard lock(mutex_);
        return std::forward<Function>(function)(value_);
    }

    Value copy() const
    {
        std::lock_guard lock(mutex_);
        return value_;
    }

private:
    mutable std::mutex mutex_;
    Value value_{};
};

} // namespace tavlo
