#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Observable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo {
namespace {

TEST(Observable, NotifiesOnlyRealChangesAndStopsWhenTheSubscriptionGoes)
{
    Observable<std::string> state("running");
    std::vector<std::string> seen;
    {
        Subscription subscription = state.observe([&](const std::string& value) { seen.push_back(value); });
        EXPECT_FALSE(state.set("running"));
        EXPECT_TRUE(state.set("paused"));
        EXPECT_FALSE(state.set("paused"));
    }
    EXPECT_TRUE(state.set("running"));
    EXPECT_EQ(seen, (std::vector<std::string>{"paused"}));
    EXPECT_EQ(state.get(), "running");
}

TEST(Locked, ReleasesTheMutexWhenTheFunctionThrows)
{
    Locked<int> counter(1);
    EXPECT_THROW(counter.withLock([](int& value) {
        value = 2;
        throw std::runtime_error("failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(counter.withLock([](int& value) { return ++value; }), 3);
}

} // namespace
} // namespace tavlo
