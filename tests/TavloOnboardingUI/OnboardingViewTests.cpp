// The onboarding's root view, bottom bar and shared pieces through layout dumps, accessibility
// trees and display lists, measured with fixed advances and animated on a stepped frame clock.
#include "OnboardingViewTesting.h"

#include "TavloDesign/DesignTesting.h"
#include "TavloDesign/TavloColor.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingStatusLine.h"
#include "TavloOnboardingUI/OnboardingView.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo {
namespace {

using testing::OnboardingViewTest;

// The window keeps its width of 640 while the column inside it changes, so the expected left edge
// is half of what is left over: (640 - 544) / 2 = 48 for the layout step and (640 - 520) / 2 = 60
// for the others.
TEST_F(OnboardingViewTest, TheColumnIsNarrowerOnEveryStepButLayout)
{
    const auto flow = makeFlow(runAgain());
    show(OnboardingView{flow});
    for (const Step step : OnboardingModel::allSteps) {
        SCOPED_TRACE(OnboardingFlow::nameOf(step));
        app->onboarding->step.set(step);
        settle();
        // The first settle lets the step change begin at the current frame time, the jump of 5
        // carries it past its end, and the second settle lays out the result. Without the jump the
        // frames could be read from a change that is still running.
        frames_.moveTo(frames_.now() + 5);
        settle();
        EXPECT_EQ(dump().find("onboarding.root").frame.width(), 640);
        EXPECT_EQ(dump().find("onboarding.step").frame.width(), step == Step::layout ? 544 : 520);
        EXPECT_EQ(dump().find("onboarding.step").frame.minX(), (640 - (step == Step::layout ? 544 : 520)) / 2.0);
    }
}

TEST_F(OnboardingViewTest, TheBottomBarFollowsTheStepAndTheEntry)
{
    // The counts below belong to a first run with this access allowed, whose steps are welcome,
    // shortcut, layout, accessibility, privacy and practice. That gives six dots and makes
    // accessibility step 4 of 6.
    setPasteboard(PasteboardAccessState::allowed);
    const auto flow = makeFlow(firstRun());
    show(OnboardingView{flow});
    ASSERT_EQ(app->onboarding->step.get(), Step::welcome);
    // Welcome: the first dot current, no links, no back, the primary button.
    const ui::AccessibilityElement welcome = accessibility();
    EXPECT_NE(welcome.find("Step 1 of 6"), nullptr) << welcome.text();
    EXPECT_NE(welcome.find("Get Started"), nullptr);
    EXPECT_EQ(welcome.find("Back"), nullptr);
    const ui::Rect dots = dump().find("onboarding.dots").frame;
    std::vector<ui::Paint> dotPaints;
    // Held in a variable because all() hands out pointers to items, which are read in the loop
    // below.
    const ui::DisplayList list = tree_->displayList();
    // Single dots are told apart by their drawing: a fill 6 wide whose origin lies inside the
    // tagged row. The paints are collected in drawing order, so index 0 stands for the first dot
    // only while the row draws its dots from first to last.
    for (const ui::FillItem* fill : list.all<ui::FillItem>())
        if (fill->path.bounds().width() == 6 && dots.contains(fill->path.bounds().origin))
            dotPaints.push_back(fill->paint);
    // Stops the test here on a wrong count, since the next lines index into the vector.
    ASSERT_EQ(dotPaints.size(), 6u);
    EXPECT_EQ(dotPaints[0], testing::tokenPaint(TavloColor::textPrimary()));
    EXPECT_EQ(dotPaints[1], testing::tokenPaint(TavloColor::textTertiary()));

    // Accessibility: copy-only and skip, the copy-only link explaining itself, back, three dots on.
    app->onboarding->step.set(Step::accessibility);
    settle();
    // The accessibility tree is returned by value and find gives a pointer to an element, so the
    // tree needs a name that outlives copyOnly.
    const ui::AccessibilityElement accessibilityStep = accessibility();
    const ui::AccessibilityElement* copyOnly = accessibilityStep.find("Use Copy-Only Mode");
    ASSERT_NE(copyOnly, nullptr) << accessibilityStep.text();
    EXPECT_EQ(copyOnly->hint, "Tavlo will put clips on the clipboard and you paste them yourself.");
    EXPECT_EQ(accessibilityStep.find("Skip")->hint, "");
    EXPECT_NE(accessibilityStep.find("Back"), nullptr);
    EXPECT_NE(accessibilityStep.find("Step 4 of 6"), nullptr);

    // A repair: no dots, no links, no back, Done.
    const auto repair = makeFlow(repairAccessibility());
    show(OnboardingView{repair});
    const ui::AccessibilityElement repairTree = accessibility();
    EXPECT_NE(repairTree.find("Done"), nullptr) << repairTree.text();
    EXPECT_EQ(repairTree.find("Skip"), nullptr);
    EXPECT_EQ(repairTree.find("Back"), nullptr);
    // The two lookups report absence differently: the accessibility tree's find gives null, while
    // the dump's find throws, so a missing tag is checked by the exception.
    EXPECT_THROW(dump().find("onboarding.dots"), std::out_of_range);
}

TEST_F(OnboardingViewTest, EachStepsHeadingIsAHeaderAndTakesTheFocus)
{
    const auto flow = makeFlow(runAgain());
    show(OnboardingView{flow});
    const ui::AccessibilityElement welcome = accessibility();
    const ui::AccessibilityElement* heading = welcome.find("Welcome to Tavlo");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->role, ui::AccessibilityRole::heading);
    EXPECT_TRUE(dump().find("onboarding.heading").focused);

    // The step is set on the model, not reached through a button, so the focus has to move because
    // the view noticed the new step.
    app->onboarding->step.set(Step::shortcut);
    settle();
    const ui::AccessibilityElement shortcut = accessibility();
    ASSERT_NE(shortcut.find("Open Tavlo with a Shortcut"), nullptr) << shortcut.text();
    EXPECT_TRUE(shortcut.find("Open Tavlo with a Shortcut")->isFocused) << "the new step's title takes the focus";
}

TEST_F(OnboardingViewTest, StepsEnterFromTheReadingDirectionsEndOrItsStartGoingBack)
{
    struct Case {
        const char* name;
        ui::LayoutDirection direction;
        bool reduceMotion;
        bool goBack;
        // The horizontal translation expected on the first frame of the change; 0 means that
        // nothing may move.
        double offset;
    };
    // Going back and a right-to-left layout each flip the sign: forward is 12, either flip alone
    // gives -12, and both together give 12 again.
    for (const Case& test : {Case{"forward", ui::LayoutDirection::leftToRight, false, false, 12},
                             Case{"back", ui::LayoutDirection::leftToRight, false, true, -12},
                             Case{"forward, right to left", ui::LayoutDirection::rightToLeft, false, false, -12},
                             Case{"back, right to left", ui::LayoutDirection::rightToLeft, false, true, 12},
                             Case{"reduce motion", ui::LayoutDirection::leftToRight, true, false, 0}}) {
        SCOPED_TRACE(test.name);
        const auto flow = makeFlow(runAgain());
        show(OnboardingView{flow},
             ui::EnvironmentValues().with(ui::env::layoutDirection, test.direction).with(ui::env::reduceMotion, test.reduceMotion));
        // Layout has a step on both sides, so the same start serves advance and goBack. The change
        // that leads here is run to its end first, or its own slide would be counted among the
        // offsets.
        app->onboarding->step.set(Step::layout);
        settle();
        frames_.moveTo(frames_.now() + 5);
        settle();
        if (test.goBack)
            app->onboarding->goBack();
        else
            app->onboarding->advance();
        // The clock has not moved since the step changed, so this layout shows the first frame,
        // with the entering step still at its full offset. Comparing the whole vector also proves
        // that nothing else slides.
        main.runUntilIdle();
        tree_->layout({640, 600});
        const std::vector<double> offsets = entryOffsets();
        if (test.offset == 0)
            EXPECT_TRUE(offsets.empty());
        else
            EXPECT_EQ(offsets, std::vector<double>{test.offset});
        // Relies on the change lasting longer than 0.05 and less than 5. A positive product means
        // the offset kept its sign: -7 against -12 gives 84, and 7 is less than 12, so the step is
        // closing in without overshooting. Under reduce motion the list is empty and the loop
        // checks nothing.
        frames_.moveTo(frames_.now() + 0.05);
        settle();
        const std::vector<double> midway = entryOffsets();
        EXPECT_EQ(midway.size(), test.offset == 0 ? 0u : 1u) << "only the entering step moves; the leaving one fades in place";
        for (const double offset : midway)
            EXPECT_TRUE(offset * test.offset > 0 && std::abs(offset) < std::abs(test.offset)) << offset;
        frames_.moveTo(frames_.now() + 5);
        settle();
        EXPECT_TRUE(entryOffsets().empty()) << "in place once the change has run";
        // The direction is recorded under reduce motion too, although no slide shows it.
        EXPECT_EQ(flow->movedForward.get(), !test.goBack);
    }
}

TEST_F(OnboardingViewTest, StatusLinesReadAsOneElementAndWaitWithASpinner)
{
    struct Case {
        const char* name;
        OnboardingStatusLine::State state;
        bool rendersStatically;
        const char* label;
        const char* icon; // a symbol's name, or "spinner"
    };
    for (const Case& test :
         {Case{"granted", OnboardingStatusLine::Granted{"Allowed"}, false, "Status: Allowed", "checkmark.circle.fill"},
          Case{"problem", OnboardingStatusLine::Problem{"Blocked"}, false, "Status: Blocked", "exclamationmark.triangle.fill"},
          Case{"waiting", OnboardingStatusLine::Waiting{}, false, "Status: Waiting…", "spinner"},
          Case{"waiting, still", OnboardingStatusLine::Waiting{}, true, "Status: Waiting…", "circle.dotted"}}) {
        SCOPED_TRACE(test.name);
        show(ui::View(OnboardingStatusLine{test.state}).environment(env::onboardingRendersStatically, test.rendersStatically));
        const ui::AccessibilityElement elements = accessibility();
        EXPECT_NE(elements.find(test.label), nullptr) << elements.text();
        const ui::DisplayList list = tree_->displayList();
        const auto symbols = list.all<ui::SymbolItem>();
        // Converted to a string because comparing two const char pointers would compare addresses,
        // not text.
        if (std::string(test.icon) == "spinner") {
            EXPECT_TRUE(symbols.empty());
            EXPECT_EQ(dump().find("onboarding.status.spinner").frame.width(), 12.8);
            EXPECT_TRUE(frames_.isRunning()) << "the spinner turns on the frame clock";
        } else {
            // Must hold before front() is called, which is undefined on an empty vector.
            ASSERT_EQ(symbols.size(), 1u);
            EXPECT_EQ(symbols.front()->name, test.icon);
        }
    }
    // Under reduce motion the spinner stands still.
    show(ui::View(OnboardingStatusLine{OnboardingStatusLine::Waiting{}}), ui::EnvironmentValues().with(ui::env::reduceMotion, true));
    // Finding the tag without an exception shows that reduce motion keeps the spinner's view,
    // whereas static rendering draws a symbol instead. The clock is the fixture's and ran for the
    // waiting case above, so it has to have stopped since.
    EXPECT_NO_THROW(dump().find("onboarding.status.spinner"));
    EXPECT_FALSE(frames_.isRunning());
}

TEST_F(OnboardingViewTest, AHeadingAlignsItsTitleAndParagraphsTogether)
{
    for (const ui::HorizontalAlignment alignment : {ui::HorizontalAlignment::leading, ui::HorizontalAlignment::center}) {
        // The texts have 5 and 15 characters, so a shared left edge and a shared centre are
        // different results and one alignment cannot pass for the other.
        show(ui::View(OnboardingHeading{"Title", {"First paragraph"}, alignment}).frame(ui::FixedFrame{400, 300}));
        const std::vector<ui::Rect> texts = testing::textFrames(dump().root());
        // One frame per text is expected. Both comparisons below are symmetric, so the order of
        // the two frames does not matter; centres may differ by up to 0.5.
        ASSERT_EQ(texts.size(), 2u);
        if (alignment == ui::HorizontalAlignment::leading)
            EXPECT_EQ(texts[0].minX(), texts[1].minX());
        else
            EXPECT_NEAR(texts[0].minX() + texts[0].width() / 2, texts[1].minX() + texts[1].width() / 2, 0.5);
    }
}

} // namespace
} // namespace tavlo
