/*
 * Checks that a gate holds tasks until it opens, then lets each through once, first step by step
 * on a ManualExecutor and then with real threads racing the opening.
 */
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/OpeningGate.h"
#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

// Holds references across the suspension, so the gate and the counter must outlive the task.
Task<void> passThen(OpeningGate& gate, std::atomic<int>& passed)
{
    co_await gate.passage();
    passed.fetch_add(1);
}

TEST(OpeningGate, WaitersResumeOnTheirExecutorOnceItOpensAndLaterOnesPassStraight)
{
    OpeningGate gate;
    ManualExecutor executor;
    std::atomic<int> passed = 0;
    spawnDetached(executor, passThen(gate, passed));
    spawnDetached(executor, passThen(gate, passed));
    // Brings both tasks to the gate before it opens.
    executor.runUntilIdle();
    EXPECT_EQ(passed.load(), 0) << "a closed gate holds its waiters";

    gate.open();
    EXPECT_EQ(passed.load(), 0) << "the waiters go on on their own executor, not inside open()";
    executor.runUntilIdle();
    EXPECT_EQ(passed.load(), 2);

    gate.open();
    // No executor is drained after this start, so a count of 3 means the task ran through within
    // the call.
    startDetached(passThen(gate, passed));
    EXPECT_EQ(passed.load(), 3) << "an open gate does not suspend";
}

// Tasks arriving on many threads while the gate opens on another: each goes on exactly once,
// whether it came before, during or after the opening.
TEST(OpeningGate, EveryWaiterRacingTheOpeningPassesOnce)
{
    constexpr int rounds = 200;
    constexpr int waiters = 8;
    for (int round = 0; round < rounds; ++round) {
        OpeningGate gate;
        std::atomic<int> passed = 0;
        std::vector<std::thread> threads;
        for (int waiter = 0; waiter < waiters; ++waiter)
            threads.emplace_back([&] { syncWait(passThen(gate, passed)); });
        // Opens without waiting for the threads, so arrivals may fall on either side of it.
        gate.open();
        // A lost wake-up would leave its thread blocked in syncWait and this join hanging. Joining
        // also keeps the gate alive until its last user is done.
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(passed.load(), waiters) << "round " << round;
    }
}

} // namespace
} // namespace tavlo
