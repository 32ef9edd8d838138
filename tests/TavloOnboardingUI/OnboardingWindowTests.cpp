// The onboarding window on Qt's offscreen platform over the design-time model: its size, the
// keyboard alone taking a first run from welcome to the end, and the clean-up of an early close.
#include "OnboardingTesting.h"

#include "TavloOnboardingUI/OnboardingView.h"
#include "TavloOnboardingUI/OnboardingWindowController.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/ViewWidget.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class OnboardingWindowTest : public testing::OnboardingTest {
protected:
    OnboardingWindowTest() { testing::ensureQtApplication(); }

    std::unique_ptr<OnboardingWindowController> open(OnboardingEntry entry)
    {
        OnboardingContext context;
        context.progress = progressStore;
        auto controller = std::make_unique<OnboardingWindowController>(app, std::move(entry), std::move(context), [this] { ++closings; },
                                                                       main, clock);
        controller->show();
        pump();
        return controller;
    }

    void pump()
    {
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            QApplication::processEvents();
        }
    }

    void press(OnboardingWindowController& controller, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(controller.content(), key, modifiers);
        pump();
    }

    int closings = 0;
};

TEST_F(OnboardingWindowTest, TheWindowIsFixedAt640PointsWideAndTitled)
{
    const auto controller = open(runAgain());
    QWidget& window = *controller->window();
    EXPECT_EQ(window.width(), 640);
    EXPECT_GE(window.height(), 540);
    EXPECT_LE(window.height(), 600);
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_EQ(window.windowTitle(), "Welcome to Tavlo");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(OnboardingWindowTest, TheKeyboardAloneTakesAFirstRunFromWelcomeToTheEnd)
{
    setPasteboard(PasteboardAccessState::allowed);
    const auto controller = open(firstRun());
    ASSERT_EQ(app->onboarding->step.get(), Step::welcome);
    const std::vector<Step> walked{Step::shortcut, Step::layout, Step::accessibility, Step::privacy, Step::practice};
    for (const Step expected : walked) {
        press(*controller, Qt::Key_Return);
        ASSERT_EQ(app->onboarding->step.get(), expected);
    }
    // Ctrl+[ goes back a step, Return comes forward again.
    press(*controller, Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(app->onboarding->step.get(), Step::privacy);
    press(*controller, Qt::Key_Return);
    ASSERT_EQ(app->onboarding->step.get(), Step::practice);

    press(*controller, Qt::Key_Return);
    EXPECT_TRUE(app->onboarding->isFinished.get());
    EXPECT_TRUE(app->preferences->hasFinishedOnboarding.get());
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(OnboardingProgressStore(progressStore).savedStepName(), std::nullopt);
}

TEST_F(OnboardingWindowTest, ClosingEarlyDropsTheUntouchedSamplesAndKeepsTheStep)
{
    const ClipID sample = testing::sample(1);
    // The design-time panel stores nothing: the model forgets its samples without deleting them.
    app->onboarding->panel = {};
    struct Case {
        const char* name;
        bool finished;
        std::vector<ClipID> left;
    };
    for (const Case& test : {Case{"before the end", false, {}}, Case{"after the end", true, {sample}}}) {
        SCOPED_TRACE(test.name);
        closings = 0;
        const auto controller = open(runAgain());
        app->onboarding->step.set(Step::layout);
        pump();
        app->onboarding->isFinished.set(test.finished);
        app->onboarding->sampleClips.set({sample});
        controller->window()->close();
        pump();
        EXPECT_EQ(app->onboarding->sampleClips.get(), test.left);
        EXPECT_EQ(closings, 1);
        // Finishing forgets the step; an early close keeps it for the next first run.
        EXPECT_EQ(OnboardingProgressStore(progressStore).savedStepName(), test.finished ? std::nullopt : std::optional<std::string>("layout"));
        app->onboarding->isFinished.set(false);
    }
}

} // namespace
} // namespace tavlo
