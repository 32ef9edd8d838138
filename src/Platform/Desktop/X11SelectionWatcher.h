// Counts the ownership changes of one X selection, as the pasteboard's change count.
//
// A thread of its own listens for XFixes selection-owner notifications on a connection of its
// own and moves a local counter, so asking for the count costs no round trip to the server: a
// capture loop polling every quarter second stays idle in poll(). Writers of the selection wait
// here until their own ownership change was counted, so the count they report is the one a
// later poll sees.
#pragma once

#include "Platform/Desktop/X11SelectionChange.h"
#include "Platform/Files/WakeSignal.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tavlo {

class X11Connection;

class X11SelectionWatcher {
public:
    // Starts watching; throws X11Error when the server cannot be reached or lacks XFixes.
    X11SelectionWatcher(const std::string& displayName, const std::string& selectionName);
    ~X11SelectionWatcher();
    X11SelectionWatcher(const X11SelectionWatcher&) = delete;
    X11SelectionWatcher& operator=(const X11SelectionWatcher&) = delete;

    // Ownership changes counted since the watcher started.
    std::int64_t changeCount() const { return count_.load(std::memory_order_acquire); }

    // Waits until the change that made `owner` the owner at `timestamp` was counted and returns
    // the count right after it; none when it was not seen by the deadline.
    std::optional<std::int64_t> waitForOwnerChange(std::uint32_t owner, std::uint32_t timestamp,
                                                   std::chrono::steady_clock::time_point deadline);

    // The change that moved the count to `count`; none when it is older than the changes
    // remembered or not counted yet.
    std::optional<X11SelectionChange> changeCounted(std::int64_t count);

    // Waits until the count has passed `count`; false when it had not by the deadline.
    bool waitForCountAbove(std::int64_t count, std::chrono::steady_clock::time_point deadline);

    // Called on the watcher's thread after each change was counted, with the change and the
    // count right after it; it must not block, as it holds up the counting of the next change.
    // Replaces an earlier one.
    using ChangeObserver = std::function<void(const X11SelectionChange& change, std::int64_t countAfter)>;
    void setChangeObserver(ChangeObserver observer);

private:
    struct CountedChange {
        X11SelectionChange change;
        std::int64_t countAfter;
    };

    void run();
    void record(const X11SelectionChange& change);

    std::unique_ptr<X11Connection> connection_;
    std::uint8_t firstXFixesEvent_ = 0;
    WakeSignal wakeSignal_;
    std::atomic<std::int64_t> count_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<CountedChange> recentChanges_;
    std::mutex observerMutex_;
    ChangeObserver observer_;
    std::thread thread_;
};

} // namespace tavlo
