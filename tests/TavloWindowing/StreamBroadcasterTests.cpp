// The panel's event fan-out: every subscriber gets every value, unbounded, and the owner hears
// when the first subscriber arrives and the last one leaves, but not when it finishes them all.
#include "TavloWindowing/StreamBroadcaster.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(StreamBroadcasterTest, TellsWhenTheFirstSubscriberArrivesAndTheLastLeaves)
{
    ManualExecutor main;
    testing::RunsToRestAtExit rest(main);
    std::vector<bool> activity;
    windowing::StreamBroadcaster<int> broadcaster(main, [&](bool active) { activity.push_back(active); });

    auto first = std::make_unique<testing::StreamRecorder<int>>(main, broadcaster.stream());
    auto second = std::make_unique<testing::StreamRecorder<int>>(main, broadcaster.stream());
    for (int value = 0; value < 100; ++value)
        broadcaster.yield(value);
    main.runUntilIdle();
    EXPECT_EQ(first->values().size(), 100u) << "nothing is dropped";
    EXPECT_EQ(second->values().size(), 100u);
    EXPECT_EQ(activity, std::vector<bool>{true});

    first.reset();
    main.runUntilIdle();
    broadcaster.remove(12345);
    EXPECT_EQ(activity, std::vector<bool>{true}) << "one subscriber is left; an unknown id changes nothing";
    second.reset();
    main.runUntilIdle();
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));

    testing::StreamRecorder<int> third(main, broadcaster.stream());
    broadcaster.finishAll();
    main.runUntilIdle();
    EXPECT_TRUE(third.hasEnded());
    EXPECT_EQ(activity, (std::vector<bool>{true, false, true})) << "finishing all does not report the end";
}

} // namespace
} // namespace tavlo
