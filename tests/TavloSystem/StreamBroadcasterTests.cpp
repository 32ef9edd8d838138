/*
 * Checks what subscribers to a broadcast stream receive when they fall behind, cancel or outlive
 * the source, and how often a notification handler is called. In the stream tests a coroutine
 * reads to the end of its stream and leaves what it saw in a shared record, which the test
 * inspects after running a manually driven executor until idle. The order of spawning, yielding
 * and running therefore decides whether values meet a waiting reader or pile up unread.
 */
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloSystem/LocalNotificationCenter.h"
#include "TavloSystem/NotificationObservation.h"
#include "TavloSystem/StreamBroadcaster.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavlo {
namespace {

struct Received {
    std::vector<int> values;
    bool ended = false;
};

// Both parameters are taken by value, so the coroutine frame owns the stream and a share of the
// record, and neither dangles when the caller's scope ends first.
Task<void> drain(AsyncStream<int> stream, std::shared_ptr<Received> received)
{
    // An empty optional marks the end of the stream, so `ended` is set only after the values
    // before it are stored.
    while (auto value = co_await stream.next())
        received->values.push_back(*value);
    received->ended = true;
}

TEST(StreamBroadcasterTest, ASubscriberThatFallsBehindGetsTheNewestThirtyTwo)
{
    ManualExecutor executor;
    StreamBroadcaster<int> broadcaster;
    AsyncStream<int> stream = broadcaster.stream();
    // Nobody reads during these 40 yields. With room for 32 values, 0 to 7 are pushed out and 8 to
    // 39 remain.
    for (int value = 0; value < 40; ++value)
        broadcaster.yield(value);
    broadcaster.finish();

    auto received = std::make_shared<Received>();
    spawnDetached(executor, drain(std::move(stream), received));
    executor.runUntilIdle();

    std::vector<int> newest;
    for (int value = 8; value < 40; ++value)
        newest.push_back(value);
    EXPECT_EQ(received->values, newest);
    EXPECT_TRUE(received->ended) << "finish ends the stream after what it buffered";
    EXPECT_EQ(broadcaster.subscriberCount(), 0u);
}

TEST(StreamBroadcasterTest, ACancelledReaderLeavesAndLaterValuesPassItBy)
{
    ManualExecutor executor;
    StreamBroadcaster<int> broadcaster;
    auto cancelled = std::make_shared<Received>();
    auto staying = std::make_shared<Received>();
    TaskHandle leaving = spawn(executor, drain(broadcaster.stream(), cancelled));
    spawnDetached(executor, drain(broadcaster.stream(), staying));
    // Lets both readers reach their wait before one of them is cancelled.
    executor.runUntilIdle();

    leaving.cancel();
    executor.runUntilIdle();
    EXPECT_EQ(broadcaster.subscriberCount(), 1u);

    broadcaster.yield(1);
    broadcaster.finish();
    executor.runUntilIdle();
    EXPECT_TRUE(cancelled->values.empty());
    EXPECT_EQ(staying->values, std::vector<int>{1});
    // Not ready means the read would wait for a value, where a finished stream would report its
    // end at once.
    EXPECT_EQ(broadcaster.stream().next().await_ready(), false) << "a stream made after finish is live";
}

TEST(StreamBroadcasterTest, AStreamMayOutliveItsBroadcaster)
{
    ManualExecutor executor;
    // The record is declared outside the block because the reader finishes only after the
    // broadcaster is destroyed.
    auto received = std::make_shared<Received>();
    {
        StreamBroadcaster<int> broadcaster;
        spawnDetached(executor, drain(broadcaster.stream(), received));
        executor.runUntilIdle();
    }
    executor.runUntilIdle();
    EXPECT_TRUE(received->ended);
}

TEST(NotificationObservationTest, CallsTheHandlerPerSubscriptionUntilReleased)
{
    LocalNotificationCenter center;
    int calls = 0;
    {
        NotificationObservation observation({{&center, "changed"}, {&center, "changed"}, {&center, "other"}},
                                            [&](const Notification&) { ++calls; });
        center.post({"changed", {}});
        EXPECT_EQ(calls, 2) << "two subscriptions to one name call the handler twice";
        center.post({"unrelated", {}});
        EXPECT_EQ(calls, 2);
    }
    center.post({"changed", {}});
    center.post({"other", {}});
    EXPECT_EQ(calls, 2) << "a released observation hears nothing";
}

} // namespace
} // namespace tavlo
