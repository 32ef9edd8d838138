// The Fill In form's model with render and paste functions of the test's own: starting values,
// answers and their defaults, remembered answers, focus and choice stepping, highlights, a late
// render of old answers dropped, and one paste at a time.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloPanelUI/Lifts/FillInModel.h"
#include "TestSupport/Gate.h"
#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Answers = FillInModel::Answers;

// Builds fill-in forms from hand-made inputs, drives the model's operations and reads the outcome
// from its observable values. The fixture's render and insert functions record the answers they
// are given and then wait at a gate, which lets a test act while a render or paste is under way.
// Such a test closes the gate, spawns the task, runs the main executor until idle, changes the
// form or spawns again, then opens the gate and runs the executor once more.
TemplateInput text(std::string name, std::optional<std::string> defaultValue = std::nullopt)
{
    return TemplateInput{.name = std::move(name), .options = std::nullopt, .defaultValue = std::move(defaultValue)};
}

// The presence of an option list is what sets a choice apart from a text input, even when the list
// is empty.
TemplateInput choice(std::string name, std::vector<std::string> options, std::optional<std::string> defaultValue = std::nullopt)
{
    return TemplateInput{.name = std::move(name), .options = std::move(options), .defaultValue = std::move(defaultValue)};
}

class FillInModelTest : public ::testing::Test {
protected:
    // Remembered answers are keyed by input name, and an input may have several. Both callbacks
    // capture the fixture by plain pointer, so a model must not call them once the fixture is
    // gone.
    std::shared_ptr<FillInModel> make(std::vector<TemplateInput> inputs, std::map<std::string, std::vector<std::string>> previous = {})
    {
        return std::make_shared<FillInModel>(
            Snippet{.id = SnippetID(testing::numberedUUID(7)), .title = "Reply", .body = "Hi {name}"}, std::move(inputs),
            std::move(previous), [this](Answers answers) { return render(this, std::move(answers)); },
            [this](Answers answers) { return insert(this, std::move(answers)); });
    }

    // The fixture is passed as a parameter and not captured, so the coroutine frame keeps its own
    // copy of the pointer after the calling lambda has returned.
    static Task<std::optional<std::string>> render(FillInModelTest* test, Answers answers)
    {
        test->rendered.push_back(std::move(answers));
        co_await test->renderGate.pass();
        // Read only after the gate, so the value that counts is the one set when the render is let
        // through.
        co_return test->renderResult;
    }

    static Task<ActionResult> insert(FillInModelTest* test, Answers answers)
    {
        // Recorded before the gate, so pasted counts the pastes that were begun, whether or not
        // they have finished.
        test->pasted.push_back(std::move(answers));
        co_await test->pasteGate.pass();
        co_return ActionResult::done();
    }

    ManualExecutor main;
    testing::Gate renderGate;
    testing::Gate pasteGate;
    // An empty optional stands for a render that failed.
    std::optional<std::string> renderResult = "rendered";
    std::vector<Answers> rendered;
    std::vector<Answers> pasted;
};

TEST_F(FillInModelTest, InputsStartFromRememberedAnswersDefaultsAndOptions)
{
    const std::vector<std::string> abc{"A", "B", "C"};
    auto model = make({choice("remembered", abc, "B"), choice("notAnOption", abc, "B"), choice("plain", abc), choice("none", {}),
                       text("withDefault", "there"), text("recalled")},
                      {{"remembered", {"C"}}, {"notAnOption", {"Z"}}, {"recalled", {"x", "y"}}});
    // A remembered C beats the default B, but a remembered Z is not among the options and gives
    // way to B. Without either, a choice takes its first option, A, or an empty string if it has
    // none. A text takes the first of its remembered answers, x, and otherwise starts empty even
    // when it has a default.
    EXPECT_EQ(model->values.get(),
              (Answers{{"remembered", "C"}, {"notAnOption", "B"}, {"plain", "A"}, {"none", ""}, {"withDefault", ""}, {"recalled", "x"}}));
    EXPECT_EQ(model->answers().at("withDefault"), "there") << "an empty text answers with its default";
    model->setValue("withDefault", "you");
    EXPECT_EQ(model->answers().at("withDefault"), "you");
    // The default is filled in when the answers are read and is not stored as the value, so
    // clearing the field brings it back.
    model->setValue("withDefault", "");
    EXPECT_EQ(model->answers().at("withDefault"), "there");
}

TEST_F(FillInModelTest, RememberedAnswersAndChoicesCycleAndFocusWraps)
{
    auto model = make({text("t"), choice("c", {"A", "B", "C"})}, {{"t", {"a", "b", "c"}}, {"c", {"B"}}});
    EXPECT_EQ(model->suggestions(0), (std::vector<std::string>{"b", "c"})) << "never the current value";
    EXPECT_TRUE(model->suggestions(1).empty()) << "a choice has none";
    // Index 7 lies beyond the two inputs and yields an empty list, not an error.
    EXPECT_TRUE(model->suggestions(7).empty());

    int notified = 0;
    auto observation = model->values.observe([&](const Answers&) { ++notified; });
    // The remembered list is a, b, c: b moves on to c, c wraps round to a, and a value outside the
    // list starts at a.
    const std::vector<std::pair<std::string, std::string>> cycles{{"b", "c"}, {"c", "a"}, {"other", "a"}};
    for (const auto& [from, to] : cycles) {
        model->setValue("t", from);
        model->cycleRememberedAnswer(0);
        EXPECT_EQ(model->values.get().at("t"), to) << "from " << from;
    }
    struct Step {
        std::string from;
        int step;
        std::string to;
    };
    // Steps wrap at both ends of A, B, C. The unknown Z counts as the first option, so one step
    // forward from it gives B.
    for (const Step& step : std::vector<Step>{{"C", 1, "A"}, {"A", -1, "C"}, {"Z", 1, "B"}}) {
        model->setValue("c", step.from);
        model->stepChoice(1, step.step);
        EXPECT_EQ(model->values.get().at("c"), step.to) << step.from << " " << step.step;
    }
    model->setValue("c", "A");
    // Taken after setValue, so that only the notification from the step itself is counted. Three
    // steps through three options end on A again.
    const int before = notified;
    model->stepChoice(1, 3);
    EXPECT_EQ(notified, before + 1) << "a step that lands where it started still notifies";

    // With two inputs a step from either one lands on the other, so focus goes from 0 to 1 and
    // back to 0.
    model->moveFocus(false);
    EXPECT_EQ(model->focused.get(), 1U);
    model->moveFocus(true);
    EXPECT_EQ(model->focused.get(), 0U);
}

TEST_F(FillInModelTest, HighlightsTakeOccurrencesInInputOrder)
{
    auto model = make({text("first"), text("second"), text("empty")});
    model->setValue("first", "cat");
    model->setValue("second", "cat");
    using H = FillInModel::Highlight;
    // A highlight holds start, end (exclusive) and input index. Both inputs hold "cat", so the
    // first takes 2 to 5 and the second goes on to 12 to 15. The empty input marks nothing.
    EXPECT_EQ(model->highlights("a cat and a cat"), (std::vector<H>{{2, 5, 0}, {12, 15, 1}}));
    // The only occurrence goes to input 0, which leaves none for input 1.
    EXPECT_EQ(model->highlights("one cat"), (std::vector<H>{{4, 7, 0}}));
    EXPECT_EQ(model->highlights("Cat"), std::vector<H>{}) << "case must match";

    auto none = make({});
    EXPECT_TRUE(none->answers().empty());
    none->moveFocus(true);
    EXPECT_EQ(none->focused.get(), 0U);
    // The lambda captures nothing and takes the model as a parameter, so the coroutine frame owns
    // it until the paste ends.
    spawnDetached(main, [](std::shared_ptr<FillInModel> held) -> Task<void> { co_await FillInModel::paste(held); }(none));
    main.runUntilIdle();
    EXPECT_EQ(pasted.size(), 1U) << "a snippet without inputs still pastes";
}

TEST_F(FillInModelTest, ARenderOfOldAnswersIsDroppedAndAnEqualOneApplied)
{
    auto model = make({text("name", "Ada")});
    renderGate.close();
    spawnDetached(main, FillInModel::refreshPreview(model));
    main.runUntilIdle();
    // The waiting render was started with Ada. By the time it returns the answers say Bo, so its
    // text must not become the preview.
    model->setValue("name", "Bo");
    renderGate.open();
    main.runUntilIdle();
    EXPECT_EQ(model->preview.get(), std::nullopt);
    EXPECT_FALSE(model->isPreviewReady.get());

    // Typing the default into the empty field leaves the answers as they were.
    model->setValue("name", "");
    renderGate.close();
    spawnDetached(main, FillInModel::refreshPreview(model));
    main.runUntilIdle();
    // The render began with an empty field, whose answer is already Ada. Staleness is judged by
    // the answers and not by the raw values, so this result still applies.
    model->setValue("name", "Ada");
    renderGate.open();
    main.runUntilIdle();
    EXPECT_EQ(model->preview.get(), "rendered");
    EXPECT_TRUE(model->isPreviewReady.get());

    renderResult.reset();
    spawnDetached(main, FillInModel::refreshPreview(model));
    main.runUntilIdle();
    EXPECT_EQ(model->preview.get(), std::nullopt) << "a failed render clears the preview";
    // Ready means that a render of the current answers has ended, not that it produced text.
    EXPECT_TRUE(model->isPreviewReady.get());
}

TEST_F(FillInModelTest, ASecondPasteWhileOneRunsReturnsDone)
{
    auto model = make({text("name")});
    pasteGate.close();
    spawnDetached(main, [](std::shared_ptr<FillInModel> held) -> Task<void> { co_await FillInModel::paste(held); }(model));
    main.runUntilIdle();
    EXPECT_TRUE(model->isPasting.get());
    spawnDetached(main, [](std::shared_ptr<FillInModel> held) -> Task<void> { co_await FillInModel::paste(held); }(model));
    main.runUntilIdle();
    pasteGate.open();
    main.runUntilIdle();
    // The second call began while the first was waiting at the gate, and it never reached the
    // insert function.
    EXPECT_EQ(pasted.size(), 1U);
    EXPECT_FALSE(model->isPasting.get());
}

} // namespace
} // namespace tavlo
