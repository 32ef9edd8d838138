#include "Platform/Concurrency/IdleMemoryRelease.h"
#include "Platform/Concurrency/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo {
namespace {

// The release waits for a quiet spell after the last activity, runs its actions in order once,
// and waits for the next activity before it runs again; a release that is gone runs nothing.
TEST(IdleMemoryRelease, ReleasesOnceAfterTheLastActivityHasBeenQuietForTheDelay)
{
    VirtualClock clock;
    std::vector<char> ran;
    auto release = std::make_shared<IdleMemoryRelease>(
        clock, Duration::seconds(30), std::vector<IdleMemoryRelease::Action>{[&] { ran.push_back('a'); }, [&] { ran.push_back('b'); }});
    clock.advance(Duration::seconds(60));
    EXPECT_TRUE(ran.empty()) << "nothing to give back before any work";

    release->noteActivity();
    clock.advance(Duration::seconds(20));
    release->noteActivity(); // work goes on: the wait starts again
    clock.advance(Duration::seconds(29));
    EXPECT_TRUE(ran.empty());
    clock.advance(Duration::seconds(1));
    EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));

    clock.advance(Duration::seconds(120));
    EXPECT_EQ(ran.size(), 2u) << "idle stays released without running again";
    release->noteActivity();
    clock.advance(Duration::seconds(30));
    EXPECT_EQ(ran.size(), 4u);

    release->noteActivity();
    release.reset();
    clock.advance(Duration::seconds(30));
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(clock.pendingTimerCount(), 0u);
}

// A large piece of work gives its memory back soon after it ends; activity after it waits again.
TEST(IdleMemoryRelease, ReleasesSoonAfterLargeWorkUnlessActivityFollows)
{
    VirtualClock clock;
    int released = 0;
    auto release =
        std::make_shared<IdleMemoryRelease>(clock, Duration::seconds(30), std::vector<IdleMemoryRelease::Action>{[&] { ++released; }});
    release->noteActivity();
    release->noteLargeWorkEnded();
    clock.advance(IdleMemoryRelease::afterLargeWork);
    EXPECT_EQ(released, 1);

    release->noteLargeWorkEnded();
    release->noteActivity();
    clock.advance(Duration::seconds(29));
    EXPECT_EQ(released, 1) << "the activity after the work postpones the release";
    clock.advance(Duration::seconds(1));
    EXPECT_EQ(released, 2);
    EXPECT_EQ(clock.pendingTimerCount(), 0u);
}

} // namespace
} // namespace tavlo
