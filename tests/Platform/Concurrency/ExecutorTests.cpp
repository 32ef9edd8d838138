#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "EndingProcessRuns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

TEST(SerialExecutor, RunsJobsOneAtATimeInQueueOrderUnderContention)
{
    constexpr int producers = 8;
    constexpr int jobsPerProducer = 2000;
    ThreadPool pool(4);
    SerialExecutor serial(pool);

    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;
    std::vector<std::vector<int>> seen(producers); // only touched by serial jobs
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    int done = 0;

    std::vector<std::thread> threads;
    for (int producer = 0; producer < producers; ++producer) {
        threads.emplace_back([&, producer] {
            for (int sequence = 0; sequence < jobsPerProducer; ++sequence) {
                serial.execute([&, producer, sequence] {
                    if (running.fetch_add(1) != 0)
                        overlapped = true;
                    EXPECT_EQ(Executor::current(), &serial);
                    seen[producer].push_back(sequence);
                    running.fetch_sub(1);
                    std::lock_guard lock(doneMutex);
                    if (++done == producers * jobsPerProducer)
                        doneSignal.notify_one();
                });
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done == producers * jobsPerProducer; });

    EXPECT_FALSE(overlapped);
    for (int producer = 0; producer < producers; ++producer) {
        ASSERT_EQ(seen[producer].size(), static_cast<size_t>(jobsPerProducer));
        for (int sequence = 0; sequence < jobsPerProducer; ++sequence)
            ASSERT_EQ(seen[producer][sequence], sequence) << "producer " << producer;
    }
}

// A job that queues another, as a finished task hands on its continuation: waiting for the pool
// to fall idle waits for both.
TEST(ThreadPool, WaitUntilIdleReturnsOnlyOnceQueuedJobsAndTheJobsTheyQueueHaveRun)
{
    ThreadPool pool(2);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> followerRan = false;
    pool.execute([&pool, released, &followerRan] {
        released.wait();
        pool.execute([&followerRan] { followerRan = true; });
    });
    std::future<void> idle = std::async(std::launch::async, [&pool] { pool.waitUntilIdle(); });
    EXPECT_EQ(idle.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    release.set_value();
    idle.get();
    EXPECT_TRUE(followerRan);
}

// What a library's writer does as the process ends under its last write: it resumes the tasks
// that awaited the write on their serial executors and hands the relevance sidecar its catch-up,
// all on the shared pool, from a thread that is not the pool's.
void handWorkToTheSharedPool(std::atomic<int>* handedOver)
{
    SerialExecutor serial;
    for (int job = 0; job < 100'000; ++job) {
        serial.execute([] {});
        ThreadPool::shared().execute([] {});
        handedOver->fetch_add(1);
    }
}

// Each run is a process of its own that ends while two such threads still hand work over.
TEST(ThreadPool, TheSharedPoolTakesWorkFromOtherThreadsUntilTheProcessIsGone)
{
    constexpr const char* childVariable = "TAVLO_POOL_TEST_ENDS_AT_ONCE";
    if (testing::isEndingProcessRun(childVariable)) {
        static std::atomic<int> handedOver = 0;
        for (int thread = 0; thread < 2; ++thread)
            std::thread(handWorkToTheSharedPool, &handedOver).detach();
        while (handedOver.load() < 100)
            std::this_thread::yield();
        std::exit(0);
    }
    testing::expectEndingProcessRunsEndCleanly(childVariable, 20);
}

TEST(ManualExecutor, RunsQueuedJobsAndTheJobsTheyQueueOnlyWhenAsked)
{
    ManualExecutor executor;
    std::vector<int> order;
    executor.execute([&] {
        order.push_back(1);
        executor.execute([&] { order.push_back(3); });
    });
    executor.execute([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(executor.runUntilIdle(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(executor.pendingCount(), 0u);
}

} // namespace
} // namespace tavlo
