// Counts the calls another thread makes to a callback, and waits until there were so many: for a
// test of work that announces itself from a thread of its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace tavlo::testing {

class CallCounter {
public:
    // The callback to hand over; it must not outlive the counter.
    std::function<void()> callback()
    {
        return [this] {
            const std::lock_guard lock(mutex_);
            ++calls_;
            changed_.notify_all();
        };
    }

    std::size_t calls() const
    {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

    // False when fewer than `count` calls came within the limit.
    bool waitFor(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return calls_ >= count; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::size_t calls_ = 0;
};

} // namespace tavlo::testing
