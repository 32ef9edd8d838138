#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloPrivacy/PrivacyTesting.h"
#include "TavloPrivacy/StateBroadcaster.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavlo {
namespace {

using testing::running;
using testing::StreamRecorder;

const CaptureState pausedByUser{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}};
const CaptureState incognito{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::incognito}};
const CaptureState pausedUntilNoon{CaptureState::Paused{Timestamp(43'200'000), CaptureState::PauseReason::user}};

using States = std::vector<CaptureState>;

class StateBroadcasterTest : public ::testing::Test {
protected:
    // Lets the readers a test dropped see their streams end.
    ~StateBroadcasterTest() override { executor.runUntilIdle(); }

    ManualExecutor executor;
    std::unique_ptr<privacy::StateBroadcaster> broadcaster = std::make_unique<privacy::StateBroadcaster>();
};

TEST_F(StateBroadcasterTest, EverySubscriberGetsTheCurrentStateFirstAndThenOnlyRealChanges)
{
    StreamRecorder<CaptureState> early(executor, broadcaster->stream());
    executor.runUntilIdle();
    EXPECT_EQ(early.values(), States{running});

    broadcaster->publish(pausedByUser);
    executor.runUntilIdle();
    StreamRecorder<CaptureState> late(executor, broadcaster->stream());
    executor.runUntilIdle();
    EXPECT_EQ(late.values(), States{pausedByUser});

    // The current state again reaches nobody; a pause with an end differs from one without.
    broadcaster->publish(pausedByUser);
    executor.runUntilIdle();
    broadcaster->publish(pausedUntilNoon);
    executor.runUntilIdle();
    EXPECT_EQ(early.values(), (States{running, pausedByUser, pausedUntilNoon}));
    EXPECT_EQ(late.values(), (States{pausedByUser, pausedUntilNoon}));
}

TEST_F(StateBroadcasterTest, ASubscriberThatFallsBehindReadsOnlyTheLatestState)
{
    // The state changes twice before the subscriber reads at all: each value replaces the one
    // waiting, the current state it was handed first included.
    AsyncStream<CaptureState> stream = broadcaster->stream();
    broadcaster->publish(pausedByUser);
    broadcaster->publish(incognito);
    StreamRecorder<CaptureState> reader(executor, std::move(stream));
    executor.runUntilIdle();
    EXPECT_EQ(reader.values(), States{incognito});
}

TEST_F(StateBroadcasterTest, ReleasingTheBroadcasterEndsEveryStream)
{
    StreamRecorder<CaptureState> reader(executor, broadcaster->stream());
    auto leaving = std::make_unique<StreamRecorder<CaptureState>>(executor, broadcaster->stream());
    executor.runUntilIdle();
    leaving.reset();
    executor.runUntilIdle();

    broadcaster.reset();
    executor.runUntilIdle();
    EXPECT_TRUE(reader.hasEnded());
    EXPECT_EQ(reader.values(), States{running});
}

} // namespace
} // namespace tavlo
