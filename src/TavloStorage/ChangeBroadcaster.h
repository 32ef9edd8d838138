// Fan-out of the library's change notices to every subscriber, in one order for all of them.
//
// Each subscriber gets its own unbounded stream, so a publisher never waits for a slow one and
// nothing is dropped; a subscriber leaves by dropping its stream. Publishes are serialised, so
// notices published by different repositories on different threads reach every subscriber in
// the same order. Repositories publish from inside their write with publishAfterCommit(), which
// delivers only once the transaction has committed: a rolled-back change is never announced.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Database/Connection.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>

namespace tavlo {

template <typename Element> class ChangeBroadcaster {
public:
    ChangeBroadcaster() = default;
    ChangeBroadcaster(const ChangeBroadcaster&) = delete;
    ChangeBroadcaster& operator=(const ChangeBroadcaster&) = delete;

    // A new stream; it receives what is published from now on, never what came before.
    AsyncStream<Element> changes() { return subscribers_.subscribe(); }

    // Never waits and never fails; a subscriber whose stream has ended is skipped.
    void publish(const Element& element)
    {
        {
            std::lock_guard order(publishing_);
            subscribers_.publish(element);
        }
        if (publishObserver_)
            publishObserver_();
    }

    // Runs `observer` after every publish, on the publishing thread; set it before the first
    // publish. For followers of the library that need no element, only the news of a change.
    void observePublishes(std::function<void()> observer) { publishObserver_ = std::move(observer); }

    // Publishes once the transaction of `transaction` commits, never after a rollback.
    void publishAfterCommit(Connection& transaction, Element element)
    {
        transaction.afterCommit([this, element = std::move(element)] { publish(element); });
    }

    std::size_t subscriberCount() const { return subscribers_.subscriberCount(); }

private:
    // Held across one publish so that concurrent publishes do not interleave between subscribers.
    std::mutex publishing_;
    Broadcaster<Element> subscribers_{StreamBuffering::unbounded()};
    std::function<void()> publishObserver_;
};

} // namespace tavlo
