// The Fill In form on an offscreen view widget with render and paste functions of the test's own:
// Enter and Tab through the rows (Enter on the last pastes, Tab wraps), Down taking remembered
// answers, choice arrows reversed right to left, the hint only with two inputs, Copy or Paste, the
// banner only after a failed render with the raw body in its place.
#include "TavloPanelUI/Lifts/FillInContent.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"

#include "TavloPanelUI/PanelControllerTesting.h"
#include "QueueTesting.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloPanelUI/Lifts/FillInModel.h"
#include "TavloPanelUI/Lifts/FillInPreviewText.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class FillInContentTest : public testing::PanelControllerTest {
protected:
    void SetUp() override { controller = make(); }

    // Builds the model first and then the widget over it. The model calls back into the test to
    // render and to paste. Remembered answers exist for "name" alone, so a "tone" row starts from
    // its options. Calling it again replaces both the model and the widget, which the last test
    // does for each way of closing.
    void show(std::vector<TemplateInput> inputs, ui::LayoutDirection direction = ui::LayoutDirection::leftToRight,
              std::vector<std::string> rememberedNames = {"Ada", "Bo", "Cy"})
    {
        model = std::make_shared<FillInModel>(
            Snippet{.id = SnippetID(testing::numberedUUID(4)), .title = "Reply", .body = "Dear {name}, {tone}"}, std::move(inputs),
            std::map<std::string, std::vector<std::string>>{{"name", std::move(rememberedNames)}},
            [this](FillInModel::Answers answers) { return render(this, answers); },
            [this](FillInModel::Answers answers) { return insert(this, answers); });
        harness.emplace(ui::View(FillInContent{sharedLifts(controller), model}), ui::Size{520, 420},
                        ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")).with(ui::env::layoutDirection, direction));
        settle();
    }

    // A static function with parameters, because a coroutine keeps copies of its parameters in its
    // own frame. Were the lambda in show the coroutine, its captures would live in the lambda
    // object and not in the frame. The answers come by value for the same reason.
    static Task<std::optional<std::string>> render(FillInContentTest* test, FillInModel::Answers answers)
    {
        // An empty result is how a render reports that it failed; the form then has to show its
        // banner.
        if (test->renderFails)
            co_return std::nullopt;
        // The answers are the coroutine's own copy, so looking up a missing name only adds an
        // empty text here. With a "name" row alone the result is "Dear Ada, ".
        co_return "Dear " + answers["name"] + ", " + answers["tone"];
    }

    // Records the answers and reports success, so a test can tell both how often the form pasted
    // and with what.
    static Task<ActionResult> insert(FillInContentTest* test, FillInModel::Answers answers)
    {
        test->pasted.push_back(answers);
        co_return ActionResult::done();
    }

    // A render finishes on the main queue and the widget then lays out its result, which may queue
    // more work, so the two take turns for three rounds.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            harness->settle();
        }
    }

    // Goes to the focused widget, as a real key would, and to the hosting widget when nothing has
    // the focus. It settles afterwards, so the checks that follow a key see its full effect.
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &harness->widget(), pressed, modifiers);
        settle();
    }

    // Searches the whole dump for a part of it. Callers add quotes to match a complete text and
    // square brackets to match a tag.
    bool shows(const std::string& text) { return harness->dump().text().find(text) != std::string::npos; }

    // Without options the input is a free text row with an edit field.
    static TemplateInput text(std::string name)
    {
        return TemplateInput{.name = std::move(name), .options = std::nullopt, .defaultValue = std::nullopt};
    }
    // With options the input becomes a choice row for the arrow keys. There is no default, so it
    // starts at the first option, Warm.
    static TemplateInput tones()
    {
        return TemplateInput{.name = "tone", .options = std::vector<std::string>{"Warm", "Cool", "Dry"}, .defaultValue = std::nullopt};
    }

    std::shared_ptr<FillInModel> model;
    // Empty until show fills it. Being declared after the model, it is destroyed before it.
    std::optional<testing::WidgetHarness> harness;
    std::vector<FillInModel::Answers> pasted;
    // Read at each render, so a test can let the first one fail and a later one succeed.
    bool renderFails = false;
};

// Follows one form from the first key to the paste, and each step starts from the row and the
// answers the step before left.
TEST_F(FillInContentTest, EnterAndTabWalkTheRowsAndEnterOnTheLastPastes)
{
    show({text("name"), tones()});
    EXPECT_TRUE(shows("Tab next field · Shift+Tab previous"));
    EXPECT_TRUE(shows("\"Paste\""));
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    EXPECT_EQ(model->values.get().at("name"), "Ada");

    // The remembered answers are Ada, Bo and Cy, and the row starts with the first. Down replaces
    // it with Bo, while Up does not go back to Ada.
    key(Qt::Key_Down);
    EXPECT_EQ(model->values.get().at("name"), "Bo") << "Down takes the next remembered answer";
    key(Qt::Key_Up);
    EXPECT_EQ(model->values.get().at("name"), "Bo");

    // On a row that is not the last, Return only moves on, so nothing may have been pasted yet.
    key(Qt::Key_Return);
    EXPECT_EQ(model->focused.get(), 1U);
    EXPECT_TRUE(pasted.empty());
    key(Qt::Key_Right);
    EXPECT_EQ(model->values.get().at("tone"), "Cool");
    key(Qt::Key_Tab);
    EXPECT_EQ(model->focused.get(), 0U) << "Tab wraps to the first row";
    // Qt reports Shift+Tab as a key of its own, Backtab. From the first of two rows it wraps to
    // the last one, which is the row the final Return needs.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(model->focused.get(), 1U);
    key(Qt::Key_Return);
    ASSERT_EQ(pasted.size(), 1U) << "Return on the last row pastes";
    // The pasted answers are the chosen ones, Bo and Cool, not the ones the form opened with.
    EXPECT_EQ(pasted[0], (FillInModel::Answers{{"name", "Bo"}, {"tone", "Cool"}}));
    EXPECT_TRUE(shows("\"Dear Bo, Cool\""));
}

TEST_F(FillInContentTest, ChoiceArrowsFollowTheLayoutAndOneInputShowsNoHint)
{
    show({tones()}, ui::LayoutDirection::rightToLeft);
    EXPECT_FALSE(shows("Tab next field"));
    // Moves the focus value away and back, so that the only row receives it as a change.
    model->focused.set(1);
    settle();
    model->focused.set(0);
    settle();
    // From Warm, Left goes forward to Cool. The two presses of Right then go back to Warm and,
    // past the start, around to Dry.
    key(Qt::Key_Left);
    EXPECT_EQ(model->values.get().at("tone"), "Cool") << "Left is forward right to left";
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(model->values.get().at("tone"), "Dry") << "backward wraps";
}

TEST_F(FillInContentTest, AtMostFourAnswersAreOfferedCopyReadsWhereOnlyCopyingAndTheFocusedAnswerIsTintedMore)
{
    ASSERT_NE(app->preferences, nullptr);
    // Set before the form is shown, so its button reads Copy from the first layout.
    app->preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    // Ann is the current answer, which leaves five others. Bea to Eve are the four on offer, and
    // Fay is one too many.
    show({text("name"), tones()}, ui::LayoutDirection::leftToRight, {"Ann", "Bea", "Cid", "Dot", "Eve", "Fay"});
    EXPECT_TRUE(shows("\"Copy\""));
    EXPECT_FALSE(shows("\"Paste\""));
    for (const char* offered : {"Bea", "Cid", "Dot", "Eve"})
        EXPECT_TRUE(shows(offered)) << offered;
    EXPECT_FALSE(shows("Fay")) << "only the first four answers other than the current one";

    const ui::Color tint{1, 0, 0, 1};
    const ui::Color focusedTint{0, 0, 1, 1};
    // Walks the runs of the preview, adding up their lengths to find where each one starts, and
    // returns the background of the run whose text is exactly the answer. If there is none, the
    // empty result equals neither tint and the check fails.
    auto backgroundOf = [&](const std::string& answer) -> std::optional<ui::Color> {
        const ui::AttributedText text = fillInPreviewText(*model, {.tint = tint, .focusedTint = focusedTint, .underline = tint});
        std::size_t at = 0;
        for (const ui::AttributedText::Run& run : text.runs) {
            if (text.text.substr(at, run.length) == answer)
                return run.attributes.background;
            at += run.length;
        }
        return std::nullopt;
    };
    EXPECT_EQ(backgroundOf("Ann"), focusedTint);
    EXPECT_EQ(backgroundOf("Warm"), tint);
    // The preview text is made anew from the model at each call, so the tints change places
    // without any settling.
    model->focused.set(1);
    EXPECT_EQ(backgroundOf("Ann"), tint);
    EXPECT_EQ(backgroundOf("Warm"), focusedTint);
}

TEST_F(FillInContentTest, TheBannerShowsOnlyAfterAFailedRenderAndTheRawBodyStandsIn)
{
    // Has to be set before show, because the first render already runs there.
    renderFails = true;
    show({text("name"), tones()});
    EXPECT_TRUE(shows("[fillIn.banner]"));
    EXPECT_TRUE(shows("Dear {name}, {tone}")) << "the raw body stands in";
    renderFails = false;
    // Changing the answer from Ada to Bo makes the form render again. This time it succeeds, so
    // the banner goes and the rendered text replaces the raw body.
    key(Qt::Key_Down);
    EXPECT_FALSE(shows("[fillIn.banner]"));
    EXPECT_TRUE(shows("\"Dear Bo, Warm\""));
}

// Cancel, the close button and Esc all leave the Fill In Lift, which pastes nothing.
TEST_F(FillInContentTest, CancelTheCloseButtonAndEscCloseTheLift)
{
    const PanelLift fillIn{PanelLift::Case::fillIn, SnippetID(testing::numberedUUID(4))};
    // Each way looks up the harness and the button's frame only when it runs, because show has
    // replaced the widget by then.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"Cancel", [&] { harness->click(testing::centre(harness->dump().find("fillIn.cancel").frame)); }},
        {"the close button", [&] { harness->click(testing::centre(harness->dump().find("fillIn.close").frame)); }},
        {"Esc", [&] { key(Qt::Key_Escape); }},
    };
    for (const auto& [way, act] : ways) {
        // A previous round closed the Lift, so it is opened again before the next form is shown.
        panel().openLift(fillIn);
        show({text("name")});
        act();
        // A click, unlike the key helper, does not settle by itself.
        settle();
        EXPECT_FALSE(panel().lift.get().has_value()) << way;
    }
    EXPECT_TRUE(pasted.empty());
}

} // namespace
} // namespace tavlo
