/*
 * Drives a pull stream from a counting producer and checks both what a consumer receives and how
 * often the producer ran. The test and the producer share one counter, so the calls can still be
 * read after the stream has been moved away and used up. Draining turns values, an error and the
 * end into one list of strings, which the tests compare as a whole.
 */
#include "Platform/Concurrency/PullStream.h"
#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// Gives 1, 2, ... up to `last`, then nothing, or throws when it reaches `failAt`; counts its calls.
struct Counter {
    int calls = 0;
    int last = 0;
    int failAt = 0;
};

Task<std::optional<int>> produce(std::shared_ptr<Counter> counter)
{
    const int value = ++counter->calls;
    if (value == counter->failAt)
        throw std::runtime_error("read failed");
    if (value > counter->last)
        co_return std::nullopt;
    co_return value;
}

PullStream<int> streamOf(const std::shared_ptr<Counter>& counter)
{
    // The lambda and the coroutine it starts hold their own references, so the counter outlives
    // every request.
    return PullStream<int>([counter] { return produce(counter); });
}

Task<std::vector<std::string>> drain(PullStream<int> stream)
{
    std::vector<std::string> seen;
    try {
        while (std::optional<int> value = co_await stream.next())
            seen.push_back(std::to_string(*value));
    } catch (const std::runtime_error& error) {
        seen.push_back(error.what());
    }
    // Asks once more after the loop, whether it ended normally or by an error: the answer must be
    // the end, without another call to the producer.
    std::optional<int> after = co_await stream.next();
    seen.push_back(after ? "more" : "end");
    co_return seen;
}

TEST(PullStream, AsksTheProducerOncePerRequestAndNeverAfterTheEnd)
{
    const auto counter = std::make_shared<Counter>(Counter{.last = 2});
    PullStream<int> stream = streamOf(counter);
    EXPECT_EQ(counter->calls, 0) << "nothing is made before it is asked for";
    EXPECT_EQ(syncWait(drain(std::move(stream))), (std::vector<std::string>{"1", "2", "end"}));
    // Two values and the empty answer that ends the stream; the extra request in drain adds no
    // fourth call.
    EXPECT_EQ(counter->calls, 3);
}

TEST(PullStream, PassesTheProducersErrorOnceAndThenEnds)
{
    const auto counter = std::make_shared<Counter>(Counter{.last = 5, .failAt = 2});
    EXPECT_EQ(syncWait(drain(streamOf(counter))), (std::vector<std::string>{"1", "read failed", "end"}));
    EXPECT_EQ(counter->calls, 2);
}

TEST(PullStream, MapsEachValueAsItIsPulled)
{
    // The producer checks failAt before last, so its third call throws although 3 is still within
    // range, and the error must pass through the mapping.
    const auto counter = std::make_shared<Counter>(Counter{.last = 3, .failAt = 3});
    PullStream<int> doubled = streamOf(counter).map<int>([](int value) { return value * 10; });
    EXPECT_EQ(syncWait(drain(std::move(doubled))), (std::vector<std::string>{"10", "20", "read failed", "end"}));
}

} // namespace
} // namespace tavlo
