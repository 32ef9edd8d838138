/*
 * Checks how values travel from a continuation or a broadcaster to the coroutines that read them,
 * and how streams end from either side. In most tests a manual executor runs the consumers, so the
 * test decides whether a value meets a waiting consumer or a buffer. The last test gives up that
 * control and uses real threads, where only totals can be compared. Consumers own their streams,
 * so a consumer that goes away takes its stream with it.
 */
#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

// The stream is taken by value and lives in the coroutine's frame; the vector is only pointed to
// and must outlive the task.
Task<void> collect(AsyncStream<int> stream, std::vector<int>* into)
{
    while (auto value = co_await stream.next())
        into->push_back(*value);
}

TEST(AsyncStream, DeliversBufferedValuesThenEndsWhenFinished)
{
    ManualExecutor executor;
    auto [stream, continuation] = AsyncStream<int>::make();
    std::vector<int> received;
    for (int value : {1, 2, 3})
        EXPECT_EQ(continuation.yield(value), YieldResult::enqueued);
    // Finishing before a consumer exists must not discard the three values in the buffer; it only
    // refuses later ones.
    continuation.finish();
    TaskHandle consumer = spawn(executor, collect(std::move(stream), &received));
    executor.runUntilIdle();
    EXPECT_EQ(received, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(consumer.isFinished());
    EXPECT_EQ(continuation.yield(4), YieldResult::terminated);
}

TEST(AsyncStream, NewestOneKeepsOnlyTheLatestValueWhileTheConsumerIsBusy)
{
    ManualExecutor executor;
    auto [stream, continuation] = AsyncStream<int>::make(StreamBuffering::newest(1));
    std::vector<int> received;
    TaskHandle consumer = spawn(executor, collect(std::move(stream), &received));
    // Without this run nobody would be waiting yet: 1 would go into the buffer and be replaced in
    // turn, leaving only 4 to receive.
    executor.runUntilIdle(); // the consumer now waits

    EXPECT_EQ(continuation.yield(1), YieldResult::enqueued); // handed straight to the waiter
    EXPECT_EQ(continuation.yield(2), YieldResult::enqueued); // buffered
    // Here dropped means that an older value was lost; the value just passed is kept.
    EXPECT_EQ(continuation.yield(3), YieldResult::dropped); // replaces 2
    EXPECT_EQ(continuation.yield(4), YieldResult::dropped); // replaces 3
    executor.runUntilIdle();
    EXPECT_EQ(received, (std::vector<int>{1, 4}));
    continuation.finish();
    executor.runUntilIdle();
    EXPECT_TRUE(consumer.isFinished());
}

TEST(AsyncStream, ConsumerGoingAwayTerminatesTheStreamOnce)
{
    auto [stream, continuation] = AsyncStream<int>::make();
    std::vector<StreamTermination> reasons;
    continuation.onTermination([&](StreamTermination reason) { reasons.push_back(reason); });
    {
        // Moved into an inner scope so that the consuming end dies while the continuation lives
        // on.
        auto dropped = std::move(stream);
    }
    EXPECT_EQ(reasons, (std::vector<StreamTermination>{StreamTermination::cancelled}));
    EXPECT_EQ(continuation.yield(1), YieldResult::terminated);
    // The stream has already ended as cancelled, so finishing it now must not call the handler a
    // second time.
    continuation.finish();
    EXPECT_EQ(reasons.size(), 1u);
}

TEST(AsyncStream, LastContinuationGoneFinishesTheStream)
{
    ManualExecutor executor;
    std::vector<int> received;
    TaskHandle consumer;
    {
        auto [stream, continuation] = AsyncStream<int>::make();
        consumer = spawn(executor, collect(std::move(stream), &received));
        executor.runUntilIdle();
        // The continuation goes at the end of this scope without a call to finish. The consumer
        // must still get 7 before its loop ends.
        continuation.yield(7);
    }
    executor.runUntilIdle();
    EXPECT_EQ(received, (std::vector<int>{7}));
    EXPECT_TRUE(consumer.isFinished());
}

TEST(AsyncStream, CancellingAWaitingConsumerEndsItsLoop)
{
    ManualExecutor executor;
    auto [stream, continuation] = AsyncStream<int>::make();
    std::optional<StreamTermination> reason;
    continuation.onTermination([&](StreamTermination ended) { reason = ended; });
    std::vector<int> received;
    TaskHandle consumer = spawn(executor, collect(std::move(stream), &received));
    executor.runUntilIdle();
    // The consumer is suspended with no value on its way, so only the cancellation can wake it;
    // the next run lets it leave its loop.
    consumer.cancel();
    executor.runUntilIdle();
    EXPECT_TRUE(consumer.isFinished());
    EXPECT_EQ(reason, StreamTermination::cancelled);
}

TEST(Broadcaster, GivesEverySubscriberItsOwnStreamAndForgetsThoseThatLeave)
{
    ManualExecutor executor;
    Broadcaster<int> broadcaster;
    std::vector<int> first;
    std::vector<int> second;
    // The subscription is made while the arguments are evaluated, not when the task first runs, so
    // the counts below hold before the executor has run at all.
    TaskHandle firstConsumer = spawn(executor, collect(broadcaster.subscribe(), &first));
    {
        auto leaving = broadcaster.subscribe();
        EXPECT_EQ(broadcaster.subscriberCount(), 2u);
    }
    EXPECT_EQ(broadcaster.subscriberCount(), 1u);
    TaskHandle secondConsumer = spawn(executor, collect(broadcaster.subscribe(), &second));
    executor.runUntilIdle();

    // Both values are published before any consumer runs again, so each stream has to keep its own
    // copy of the second one.
    broadcaster.publish(1);
    broadcaster.publish(2);
    executor.runUntilIdle();
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{1, 2}));

    secondConsumer.cancel();
    executor.runUntilIdle();
    // Ending the cancelled consumer destroyed its stream, which removed the subscription without
    // an explicit call.
    EXPECT_EQ(broadcaster.subscriberCount(), 1u);
    broadcaster.finish();
    executor.runUntilIdle();
    EXPECT_TRUE(firstConsumer.isFinished());
}

Task<void> countUntilFinished(AsyncStream<int> stream, std::atomic<long>* sum, std::atomic<int>* finished)
{
    while (auto value = co_await stream.next())
        sum->fetch_add(*value);
    // Counted last, so that once the test has seen every consumer finish, the sum is complete and
    // no task touches these variables again.
    finished->fetch_add(1);
}

TEST(Broadcaster, ManyProducersAndSubscribersOnAThreadPoolLoseNothing)
{
    constexpr int subscribers = 8;
    constexpr int producers = 6;
    constexpr int valuesPerProducer = 3000;
    ThreadPool pool(4);
    Broadcaster<int> broadcaster;
    std::atomic<long> sum = 0;
    std::atomic<int> finished = 0;
    std::vector<TaskHandle> consumers;
    // All subscriptions exist before the first producer starts; a later subscriber could miss
    // values and make the sum too small.
    for (int index = 0; index < subscribers; ++index)
        consumers.push_back(spawn(pool, countUntilFinished(broadcaster.subscribe(), &sum, &finished)));

    std::vector<std::thread> threads;
    for (int producer = 0; producer < producers; ++producer)
        threads.emplace_back([&] {
            for (int value = 1; value <= valuesPerProducer; ++value)
                broadcaster.publish(value);
        });
    for (auto& thread : threads)
        thread.join();
    // Only after the joins, so that no producer publishes to streams that have already ended.
    broadcaster.finish();
    while (finished.load() < subscribers)
        std::this_thread::yield();

    // Each producer sends 1 to 3000, which is 4,501,500; six producers and eight subscribers make
    // 216,072,000. One lost value would make the sum too low.
    const long perProducer = long(valuesPerProducer) * (valuesPerProducer + 1) / 2;
    EXPECT_EQ(sum.load(), perProducer * producers * subscribers);
}

} // namespace
} // namespace tavlo
