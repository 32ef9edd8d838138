/*
 * Checks that a derived value recomputes when an input is written but tells its observers only of
 * a different result, that one derived value can feed another, and that a destroyed one stops
 * listening. Counters inside the compute functions tell a recomputation from a notification.
 */
#include "Platform/Concurrency/Computed.h"
#include "Platform/Concurrency/ManualExecutor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// A value of two inputs that counts its computations, as the panel's layout in effect is.
struct ChoiceOverSetting {
    Observable<std::optional<std::string>> choice;
    Observable<std::string> setting{"shelf"};
    int computations = 0;
    // Must stay the last member: it computes while being constructed, which reads both inputs and
    // increments `computations`. The captured `this` also ties it to this one object, so the
    // struct must not be copied or moved.
    Computed<std::string> inEffect{[this](const std::optional<std::string>& chosen, const std::string& fallback) {
                                       ++computations;
                                       return chosen.value_or(fallback);
                                   },
                                   choice, setting};
};

TEST(Computed, RecomputesOncePerChangeOfAnyInputAndNotifiesOnlyANewValue)
{
    ChoiceOverSetting model;
    std::vector<std::string> heard;
    const Subscription watch = model.inEffect.observe([&](const std::string& value) { heard.push_back(value); });
    EXPECT_EQ(model.computations, 1) << "computed once when made";
    EXPECT_EQ(model.inEffect.get(), "shelf");

    struct Step {
        const char* what;
        std::function<void()> write;
        int computations;
        std::vector<std::string> heard;
    };
    // The counts and heard values are running totals, so the steps depend on their order. Setting
    // "list" under the choice "shelf" raises the count from 3 to 4, yet the result stays "shelf"
    // and nothing is heard.
    const Step steps[] = {
        {"an equal write reaches nobody", [&] { model.setting.set("shelf"); }, 1, {}},
        {"a new setting", [&] { model.setting.set("palette"); }, 2, {"palette"}},
        {"a choice over it", [&] { model.choice.set("shelf"); }, 3, {"palette", "shelf"}},
        {"the setting under the choice changes nothing shown", [&] { model.setting.set("list"); }, 4, {"palette", "shelf"}},
        {"a write in place recomputes, the same value is not told", [&] { model.choice.setNotifying("shelf"); }, 5, {"palette", "shelf"}},
        {"the choice dropped", [&] { model.choice.set(std::nullopt); }, 6, {"palette", "shelf", "list"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        EXPECT_EQ(model.computations, step.computations);
        EXPECT_EQ(heard, step.heard);
    }
    EXPECT_EQ(model.inEffect.read([](const std::string& value) { return value.size(); }), 4u);
}

TEST(Computed, AComputedValueServesAsTheInputOfAnother)
{
    ChoiceOverSetting model;
    int lengths = 0;
    Computed<std::size_t> length(
        [&](const std::string& value) {
            ++lengths;
            return value.size();
        },
        model.inEffect);
    model.choice.set("sheet!!");
    model.setting.set("palette");
    // "sheet!!" and "palette" both have seven characters, so the length alone cannot show which
    // text was measured. The count does: one computation for the initial "shelf", one for
    // "sheet!!".
    EXPECT_EQ(length.get(), 7u);
    EXPECT_EQ(lengths, 2) << "the setting under the choice left the first value alone and was not passed on";
}

TEST(Computed, LeavesNoSubscriptionBehindAndOutlivesNoInputItWasMovedFrom)
{
    Observable<int> input(1);
    ManualExecutor main;
    int computations = 0;
    int heard = 0;
    {
        Computed<int> doubled(
            [&](int value) {
                ++computations;
                return value * 2;
            },
            input);
        // The move has to carry the link to the input along without computing again: the total of
        // 2 below is one computation at construction and one for the write of 2.
        Computed<int> moved = std::move(doubled);
        // Observers that hop to the main executor, as views do: only the turn runs them.
        const Subscription watch = moved.observe([&](int) { main.execute([&] { ++heard; }); });
        input.set(2);
        EXPECT_EQ(moved.get(), 4);
        // The observer has already run inside the write, but it only queued a job; `heard` changes
        // when the executor is drained.
        EXPECT_EQ(main.pendingCount(), 1u);
        main.runUntilIdle();
    }
    EXPECT_EQ(computations, 2);
    // The input outlives the computed value, so this write would reach any subscription left
    // behind.
    input.set(3);
    main.runUntilIdle();
    EXPECT_EQ(computations, 2) << "a computed value that is gone computes nothing";
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace tavlo
