// Evaluation: state kept by structural identity, components evaluated again only when their value,
// an environment value they read, their state or a model they observe changed, and model signals
// coalesced to one evaluation per turn of the main executor.
#include "LayoutTesting.h"

#include "Platform/Concurrency/Computed.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavlo::ui {
namespace {

using Handles = std::map<std::string, State<int>>;

// A row that shows a count kept in its state, and hands the test the state to change it.
struct CountingRow {
    std::string name;
    Handles* handles;

    View body(Context& context) const
    {
        State<int> count = context.state(0);
        handles->insert_or_assign(name, count);
        return Text(name + "=" + std::to_string(*count)).testTag(name);
    }
    bool operator==(const CountingRow&) const = default;
};

View rows(const std::vector<std::string>& names, Handles& handles)
{
    return VStack({ForEach(
        names, [](const std::string& name) { return name; },
        [&](const std::string& name) {
            return CountingRow{name, &handles};
        })});
}

// A component whose body runs only to be counted.
struct Leaf {
    std::string label;
    int* evaluations;

    View body(Context&) const
    {
        ++*evaluations;
        return Text(label);
    }
    bool operator==(const Leaf&) const = default;
};

// A parent with a number in its state; it passes the leaf a label derived from the number.
struct Parent {
    std::optional<State<int>>* number;
    int* evaluations;
    int* leafEvaluations;

    View body(Context& context) const
    {
        ++*evaluations;
        number->emplace(context.state(0));
        int value = number->value().get();
        return VStack({Text(std::to_string(value)), Leaf{value >= 2 ? "big" : "small", leafEvaluations}});
    }
    bool operator==(const Parent&) const = default;
};

struct Watcher {
    Observable<int>* model;
    bool observes;
    int* evaluations;

    View body(Context& context) const
    {
        ++*evaluations;
        if (observes)
            context.observe(*model);
        return Text(std::to_string(model->get())).testTag("value");
    }
    bool operator==(const Watcher&) const = default;
};

// Reads a value made from a model in the one call that also observes it.
struct ParityWatcher {
    Computed<bool>* isEven;
    int* evaluations;

    View body(Context& context) const
    {
        ++*evaluations;
        return Text(context.observed(*isEven) ? "even" : "odd").testTag("value");
    }
    bool operator==(const ParityWatcher&) const = default;
};

template <typename T> struct Reader {
    const EnvironmentKey<T>* key;
    int* evaluations;

    View body(Context& context) const
    {
        ++*evaluations;
        (void)context.environment(*key);
        return Text("read");
    }
    bool operator==(const Reader&) const = default;
};

// The line limit and tracking it is evaluated with, as its text.
struct TextSettingsShower {
    View body(Context& context) const
    {
        const std::optional<int> limit = context.environment(env::lineLimit);
        return Text(std::to_string(limit.value_or(0)) + " " + std::to_string(static_cast<int>(context.environment(env::tracking))))
            .testTag("settings");
    }
    bool operator==(const TextSettingsShower&) const = default;
};

// A section that writes the dark scheme (and more) for what it holds, again on each of its evaluations.
struct DarkSection {
    std::optional<State<int>>* number;
    int* readerEvaluations;

    View body(Context& context) const
    {
        number->emplace(context.state(0));
        return VStack({Text(std::to_string(number->value().get())),
                       View(Reader<ColorScheme>{&env::colorScheme, readerEvaluations})
                           .environment(env::colorScheme, ColorScheme::dark)
                           .environment(env::reduceMotion, true)});
    }
    bool operator==(const DarkSection&) const = default;
};

class Evaluation : public ::testing::Test {
protected:
    std::string shown(ViewTree& tree, const std::string& tag)
    {
        tree.layout({});
        return tree.dump().find(tag).text->text;
    }

    ManualExecutor executor;
    FixedAdvanceMeasurer measurer;
};

TEST_F(Evaluation, StateSurvivesEvaluationAndReorderAndLeavesWithItsView)
{
    Handles handles;
    ViewTree tree(rows({"a", "b", "c"}, handles), executor, measurer);
    handles.at("b").set(5);
    executor.runUntilIdle();
    EXPECT_EQ(shown(tree, "b"), "b=5");
    EXPECT_EQ(shown(tree, "a"), "a=0");

    tree.setRoot(rows({"b", "c", "a"}, handles));
    EXPECT_EQ(shown(tree, "b"), "b=5");
    EXPECT_EQ(tree.dump().find("b").frame.minY(), 0);

    State<int> departed = handles.at("b");
    tree.setRoot(rows({"a", "c"}, handles));
    departed.set(9);
    EXPECT_EQ(executor.pendingCount(), 0U);
    tree.setRoot(rows({"a", "b", "c"}, handles));
    EXPECT_EQ(shown(tree, "b"), "b=0");
}

TEST_F(Evaluation, ANewIdIsANewViewWithFreshState)
{
    Handles handles;
    auto row = [&](int generation) { return VStack({View(CountingRow{"row", &handles}).id(generation)}); };
    ViewTree tree(row(1), executor, measurer);
    handles.at("row").set(3);
    executor.runUntilIdle();
    tree.setRoot(row(1));
    EXPECT_EQ(shown(tree, "row"), "row=3");
    tree.setRoot(row(2));
    EXPECT_EQ(shown(tree, "row"), "row=0");
}

TEST_F(Evaluation, AnEqualComponentIsNotEvaluatedAgain)
{
    std::optional<State<int>> number;
    int parentEvaluations = 0;
    int leafEvaluations = 0;
    ViewTree tree(Parent{&number, &parentEvaluations, &leafEvaluations}, executor, measurer);
    EXPECT_EQ(leafEvaluations, 1);

    number->set(1); // the leaf is still "small"
    executor.runUntilIdle();
    EXPECT_EQ(parentEvaluations, 2);
    EXPECT_EQ(leafEvaluations, 1);

    number->set(1); // an equal value changes nothing
    EXPECT_EQ(executor.pendingCount(), 0U);
    tree.setRoot(Parent{&number, &parentEvaluations, &leafEvaluations});
    EXPECT_EQ(parentEvaluations, 2);

    number->set(2); // now the leaf gets another label
    executor.runUntilIdle();
    EXPECT_EQ(leafEvaluations, 2);
}

TEST_F(Evaluation, ModelChangesInOneTurnGiveOneEvaluation)
{
    Observable<int> model(0);
    int evaluations = 0;
    ViewTree tree(Watcher{&model, true, &evaluations}, executor, measurer);

    model.set(1);
    model.set(2);
    model.set(3);
    EXPECT_EQ(executor.pendingCount(), 1U);
    executor.runUntilIdle();
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(shown(tree, "value"), "3");

    // An evaluation that no longer observes the model stops the signals, as does leaving the tree.
    tree.setRoot(Watcher{&model, false, &evaluations});
    model.set(4);
    EXPECT_EQ(executor.pendingCount(), 0U);
    tree.setRoot(Watcher{&model, true, &evaluations});
    tree.setRoot(Text("gone"));
    model.set(5);
    EXPECT_EQ(executor.pendingCount(), 0U);
}

TEST_F(Evaluation, AComponentReadingAComputedValueIsEvaluatedOnlyWhenThatValueChanges)
{
    Observable<int> model(0);
    Computed<bool> isEven([](int value) { return value % 2 == 0; }, model);
    int evaluations = 0;
    ViewTree tree(ParityWatcher{&isEven, &evaluations}, executor, measurer);

    model.set(2);
    EXPECT_EQ(executor.pendingCount(), 0U) << "the model changed, the value read did not";
    model.set(3);
    model.set(5);
    executor.runUntilIdle();
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(shown(tree, "value"), "odd");
}

TEST_F(Evaluation, ModelsMaySignalFromOtherThreadsAndTheEvaluationRunsOnTheMainExecutor)
{
    Observable<int> model(0);
    int evaluations = 0;
    ViewTree tree(Watcher{&model, true, &evaluations}, executor, measurer);
    std::thread worker([&] {
        for (int value = 1; value <= 3; ++value)
            model.set(value);
    });
    worker.join();
    EXPECT_EQ(evaluations, 1);
    executor.runUntilIdle();
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(shown(tree, "value"), "3");
}

TEST_F(Evaluation, AComponentDroppedInTheTurnItAskedForEvaluationIsNotEvaluated)
{
    // The row asks to be evaluated and, in the same turn, the list drops it.
    std::optional<State<int>> count;
    Handles handles;
    struct List {
        std::optional<State<int>>* shownRows;
        Handles* handles;
        View body(Context& context) const
        {
            shownRows->emplace(context.state(1));
            return shownRows->value().get() == 1 ? rows({"row"}, *handles) : Text("empty");
        }
        bool operator==(const List&) const = default;
    };
    ViewTree tree(List{&count, &handles}, executor, measurer);
    handles.at("row").set(7);
    count->set(0);
    executor.runUntilIdle();
    tree.layout({});
    EXPECT_EQ(tree.dump().root().text->text, "empty");
}

TEST_F(Evaluation, OnlyViewsThatReadAChangedEnvironmentValueAreEvaluatedAgain)
{
    int schemeEvaluations = 0;
    int localeEvaluations = 0;
    ViewTree tree(VStack({Reader<ColorScheme>{&env::colorScheme, &schemeEvaluations}, Reader<Locale>{&env::locale, &localeEvaluations}}),
                  executor, measurer);

    tree.setEnvironment(env::colorScheme, ColorScheme::light); // the value it already has
    tree.setEnvironment(env::reduceMotion, true); // a value neither reads
    EXPECT_EQ(schemeEvaluations, 1);
    EXPECT_EQ(localeEvaluations, 1);
    tree.setEnvironment(env::colorScheme, ColorScheme::dark);
    EXPECT_EQ(schemeEvaluations, 2);
    EXPECT_EQ(localeEvaluations, 1);

    // A value written again, equal, on each evaluation of a section evaluates nothing below it.
    std::optional<State<int>> number;
    int readerEvaluations = 0;
    tree.setRoot(DarkSection{&number, &readerEvaluations});
    number->set(1);
    executor.runUntilIdle();
    EXPECT_EQ(readerEvaluations, 1);
}

TEST_F(Evaluation, ALaterLayoutSeesWhatChangedAndOnlyThat)
{
    Handles handles;
    ViewTree tree(VStack({.alignment = HorizontalAlignment::leading}, {Text("fixed").testTag("fixed"), CountingRow{"row", &handles}})
                      .lineLimit(1)
                      .testTag("list"),
                  executor, measurer);
    tree.layout({});
    EXPECT_NEAR(tree.dump().find("list").frame.width(), charactersWide(5), 1e-9);

    handles.at("row").set(1000);
    executor.runUntilIdle();
    EXPECT_THROW((void)tree.dump(), std::logic_error); // the old layout no longer describes the tree
    tree.layout({});
    EXPECT_NEAR(tree.dump().find("list").frame.width(), charactersWide(8), 1e-9);
    // A new offer lays out anew what it reaches.
    tree.layout({charactersWide(6), std::nullopt});
    EXPECT_EQ(tree.dump().find("row").text->text, "row=1…");
}

TEST_F(Evaluation, StateMadeInAnotherOrderIsAClearError)
{
    struct Flipping {
        bool textFirst;
        View body(Context& context) const
        {
            if (textFirst)
                (void)context.state(std::string());
            else
                (void)context.state(0);
            return Text("flipping");
        }
        bool operator==(const Flipping&) const = default;
    };
    ViewTree tree(Flipping{false}, executor, measurer);
    EXPECT_THROW(tree.setRoot(Flipping{true}), std::logic_error);
}

TEST_F(Evaluation, InAChainOfWritesTheInnerWriteOfAKeyWinsAndTheOthersStayBesideIt)
{
    ViewTree tree(View(TextSettingsShower{}).environment(env::lineLimit, 2).environment(env::tracking, 3.0).environment(env::lineLimit, 5),
                  executor, measurer);
    EXPECT_EQ(shown(tree, "settings"), "2 3");
}

TEST(EnvironmentValues, AWriteMakesANewMapAndLeavesTheOldOne)
{
    EnvironmentValues defaults;
    EnvironmentValues first = defaults.with(env::lineLimit, 1).with(env::tracking, 2.0);
    EnvironmentValues second = first.with(env::lineLimit, 3);

    EXPECT_EQ(defaults[env::lineLimit], std::nullopt);
    EXPECT_EQ(first[env::lineLimit], 1);
    EXPECT_EQ(second[env::lineLimit], 3);
    EXPECT_EQ(second[env::tracking], 2.0);
    EXPECT_EQ(second[env::colorScheme], ColorScheme::light);
    EXPECT_FALSE(second.isSameStorage(first));
}

} // namespace
} // namespace tavlo::ui
