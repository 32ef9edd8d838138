// Fanning search results out to subscribers: the newest value first and only the newest.
#include "TavloSearch/ResultsHub.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "ResultsCollector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::ResultsCollector;

// Checks how one hub hands published search results to several streams. A new stream begins with
// the latest value, an unread stream keeps only the newest, and streams end when their reader
// leaves or the hub is destroyed. Readers run on a manual executor, so nothing is delivered until
// a test runs it.
SearchResults results(std::string text)
{
    // Only the text differs between values, which is enough to tell them apart in the collected
    // lists.
    return SearchResults{
        .query = {std::move(text), {}, SearchScope(SearchScope::Case::history), 60, std::nullopt, SearchSort::recency, std::nullopt},
        .items = {},
        .isComplete = true,
        .elapsed = Duration::zero(),
        .isLimitedToRecent = false,
        .substringMatchCount = 0,
    };
}

class ResultsHubTest : public ::testing::Test {
protected:
    // The hub goes first so that its streams end, then the executor runs once more to let the
    // readers finish while it still exists.
    ~ResultsHubTest() override
    {
        hub.reset();
        executor.runUntilIdle();
    }

    ManualExecutor executor;
    std::unique_ptr<ResultsHub> hub = std::make_unique<ResultsHub>();
};

TEST_F(ResultsHubTest, ALateSubscriberGetsTheLatestResultsFirst)
{
    ResultsCollector early(executor, hub->stream());
    executor.runUntilIdle();
    EXPECT_TRUE(early.texts().empty()); // nothing before the first publication

    // The early reader is already waiting, so "one" goes to it and "two" is kept for its next
    // read. The late one subscribes after both and starts with "two".
    hub->publish(results("one"));
    hub->publish(results("two"));
    ResultsCollector late(executor, hub->stream());
    executor.runUntilIdle();
    hub->publish(results("three"));
    executor.runUntilIdle();

    EXPECT_EQ(early.texts(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(late.texts(), (std::vector<std::string>{"two", "three"}));
}

TEST_F(ResultsHubTest, ASlowSubscriberSeesOnlyTheNewest)
{
    hub->publish(results("replayed"));
    // The stream exists but nobody reads it yet, so each later publication replaces the value it
    // holds.
    auto slowStream = hub->stream();
    hub->publish(results("skipped"));
    hub->publish(results("newest"));

    ResultsCollector slow(executor, std::move(slowStream));
    executor.runUntilIdle();
    EXPECT_EQ(slow.texts(), std::vector<std::string>{"newest"});
}

TEST_F(ResultsHubTest, EndingOneStreamLeavesTheOthersAndUnregistersIt)
{
    ResultsCollector staying(executor, hub->stream());
    auto leaving = std::make_unique<ResultsCollector>(executor, hub->stream());
    executor.runUntilIdle();
    EXPECT_EQ(hub->subscriberCount(), 2u);

    leaving.reset(); // cancels its reading task
    // The cancelled reader has to run to its end before the hub's count drops.
    executor.runUntilIdle();
    EXPECT_EQ(hub->subscriberCount(), 1u);

    hub->publish(results("after"));
    executor.runUntilIdle();
    EXPECT_EQ(staying.texts(), std::vector<std::string>{"after"});
}

TEST_F(ResultsHubTest, DestroyingTheHubEndsEveryStream)
{
    ResultsCollector first(executor, hub->stream());
    ResultsCollector second(executor, hub->stream());
    hub->publish(results("last"));
    // Delivers the value before the hub goes, so the check below sees it along with the end of the
    // stream.
    executor.runUntilIdle();

    hub.reset();
    executor.runUntilIdle();
    EXPECT_TRUE(first.hasEnded());
    EXPECT_TRUE(second.hasEnded());
    EXPECT_EQ(first.texts(), std::vector<std::string>{"last"});
}

} // namespace
} // namespace tavlo
