/*
 * Checks when an Observable stores, counts and announces a write, also when an observer writes to
 * it again, and that Locked gives up its mutex when the function it runs throws.
 */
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
    // The result tells whether the value changed, not whether anyone was listening.
    EXPECT_TRUE(state.set("running"));
    EXPECT_EQ(seen, (std::vector<std::string>{"paused"}));
    EXPECT_EQ(state.get(), "running");
}

TEST(Observable, CountsEveryStoredWriteAndNotifiesEveryWriteInPlace)
{
    Observable<std::vector<int>> list({1});
    int notified = 0;
    Subscription subscription = list.observe([&](const std::vector<int>&) { ++notified; });
    EXPECT_FALSE(list.set({1}));
    EXPECT_EQ(list.revision(), 0u) << "an equal value is not stored";
    // Three writes count, though only the last alters the list: an equal value, an edit that does
    // nothing, and an append take the revision from 0 to 3.
    list.setNotifying({1});
    list.editNotifying([](std::vector<int>&) {});
    list.editNotifying([](std::vector<int>& value) { value.push_back(2); });
    EXPECT_EQ(list.revision(), 3u);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(list.get(), (std::vector<int>{1, 2}));
}

TEST(Observable, AnObserverKeepsTheValueItWasHandedWhileTheObservableIsWrittenAgain)
{
    Observable<std::vector<int>> list({1});
    std::vector<std::vector<int>> handed;
    Subscription subscription = list.observe([&](const std::vector<int>& value) {
        // The nested writes below change the stored list while this call still holds its
        // reference, so the copy shows whether the handed value moved.
        const std::vector<int> before = value;
        if (value.size() == 2)
            list.editNotifying([](std::vector<int>& grown) { grown.push_back(3); });
        if (value.size() == 3)
            list.setNotifying({4});
        EXPECT_EQ(value, before);
        handed.push_back(value);
    });
    list.editNotifying([](std::vector<int>& grown) { grown.push_back(2); });
    // Each nested write notifies before it returns, so the innermost call records first: {1, 2}
    // leads to {1, 2, 3}, which leads to {4}, and they are recorded in reverse.
    EXPECT_EQ(handed, (std::vector<std::vector<int>>{{4}, {1, 2, 3}, {1, 2}}));
    EXPECT_EQ(list.get(), std::vector<int>{4});
}

TEST(Locked, ReleasesTheMutexWhenTheFunctionThrows)
{
    Locked<int> counter(1);
    EXPECT_THROW(counter.withLock([](int& value) {
        value = 2;
        throw std::runtime_error("failed");
    }),
                 std::runtime_error);
    // The 2 stored before the throw remains, so the increment gives 3. A mutex still held would
    // block here.
    EXPECT_EQ(counter.withLock([](int& value) { return ++value; }), 3);
}

} // namespace
} // namespace tavlo
