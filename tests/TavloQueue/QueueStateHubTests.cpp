// The queue's state hub: late subscribers start from the latest state, slow ones see only the
// newest, and subscriptions end with their reader or with the hub.
#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloQueue/QueueStateHub.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::StreamRecorder;

// The cursor serves as a serial number that tells published states apart; the other fields stay
// the same.
QueueState withCursor(std::int64_t cursor)
{
    return QueueState{false, {}, cursor, QueueOrder::fifo, QueueState::AfterPasteAction::none};
}

std::vector<std::int64_t> cursors(const std::vector<QueueState>& states)
{
    std::vector<std::int64_t> values;
    for (const QueueState& state : states)
        values.push_back(state.cursor);
    return values;
}

TEST(QueueStateHubTest, ASubscriberGetsTheLatestStateFirstThenEveryLaterOne)
{
    ManualExecutor main;
    // Declared after the executor but before the hub and the recorders, so it is destroyed once
    // those are gone and while the executor still exists.
    testing::RunsToRestAtExit atExit(main);
    auto hub = std::make_shared<QueueStateHub>();
    StreamRecorder<QueueState> early(main, hub->stream());
    main.runUntilIdle();
    EXPECT_TRUE(early.values().empty()) << "nothing before the first publication";

    // The executor runs after each publication so that the early subscriber reads the state before
    // the next one replaces it.
    for (std::int64_t cursor = 1; cursor <= 3; ++cursor) {
        hub->publish(withCursor(cursor));
        main.runUntilIdle();
    }
    // Joins when 3 is the latest state, so it starts with 3 and then gets 4; it never learns of 1
    // and 2.
    StreamRecorder<QueueState> late(main, hub->stream());
    main.runUntilIdle();
    hub->publish(withCursor(4));
    main.runUntilIdle();
    EXPECT_EQ(cursors(early.values()), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(cursors(late.values()), (std::vector<std::int64_t>{3, 4}));
}

TEST(QueueStateHubTest, ASubscriberThatDoesNotReadFindsOnlyTheNewestState)
{
    ManualExecutor main;
    testing::RunsToRestAtExit atExit(main);
    auto hub = std::make_shared<QueueStateHub>();
    AsyncStream<QueueState> idle = hub->stream();
    // Nothing reads the stream during these three publications, so 1 and 2 are replaced and the
    // reader finds 3 alone.
    for (std::int64_t cursor = 1; cursor <= 3; ++cursor)
        hub->publish(withCursor(cursor));
    StreamRecorder<QueueState> reading(main, std::move(idle));
    main.runUntilIdle();
    EXPECT_EQ(cursors(reading.values()), std::vector<std::int64_t>{3});
}

TEST(QueueStateHubTest, SubscriptionsEndWithTheirReaderOrWithTheHub)
{
    ManualExecutor main;
    testing::RunsToRestAtExit atExit(main);
    auto hub = std::make_shared<QueueStateHub>();
    // Held by pointer so that the test can end this reader while the other goes on.
    auto leaving = std::make_unique<StreamRecorder<QueueState>>(main, hub->stream());
    StreamRecorder<QueueState> staying(main, hub->stream());
    main.runUntilIdle();
    leaving.reset();
    // Lets the dropped reader's work finish before the subscribers are counted.
    main.runUntilIdle();
    EXPECT_EQ(hub->subscriberCount(), 1u);
    hub->publish(withCursor(1));
    main.runUntilIdle();
    EXPECT_EQ(staying.values().size(), 1u);

    // Gives up the test's own reference. A subscription must not keep the hub alive, or the
    // remaining reader would wait without end.
    hub.reset();
    main.runUntilIdle();
    EXPECT_TRUE(staying.hasEnded());
}

} // namespace
} // namespace tavlo
