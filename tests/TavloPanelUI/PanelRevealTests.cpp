// Reveal of masked clips on virtual time: the delayed and the immediate press reveal, reveal mode
// on the focused clip, refusals while blocked or locked, and which text each end keeps.
#include "PanelControllerTesting.h"

#include "TavloAppCore/AppLockModel.h"

namespace tavlo::testing {
namespace {

// Exercises the two ways a masked clip can be revealed, a press on a given clip and a mode that
// follows the focus, over two sensitive clips with the first focused. A clip counts as revealed
// while either way covers it, and blocking or locking refuses both. The loaded texts are shared
// between the two, so ending one must keep the text the other still shows. Delays run on virtual
// time, which the tests move by hand.
class PanelRevealTest : public PanelControllerTest {
protected:
    PanelRevealTest()
    {
        for (std::uint32_t number : {1, 2}) {
            ClipSummary masked = summary(number, "••••");
            masked.sensitivity = Sensitivity::sensitive;
            results.push_back(masked);
        }
        panel().results.set(results);
        panel().focused.set(first());
        controller = make();
    }

    ClipID first() const { return results[0].id; }
    ClipID second() const { return results[1].id; }

    std::vector<ClipSummary> results;
};

TEST_F(PanelRevealTest, APressRevealsAfterTheDelayOrAtOnce)
{
    controller->beginPressReveal(second(), true);
    // Lets the delayed press start its wait before the clock moves; the delay is then met at
    // exactly 149 + 1 = 150 ms.
    main.runUntilIdle();
    advance(Duration::milliseconds(149));
    EXPECT_FALSE(controller->isRevealed(second())) << "held shorter than the delay";
    advance(Duration::milliseconds(1));
    EXPECT_EQ(controller->pressRevealID.get(), second());
    EXPECT_TRUE(controller->isRevealed(second()));
    EXPECT_FALSE(controller->isRevealed(first())) << "reveal mode is off";

    controller->endPressReveal();
    EXPECT_FALSE(controller->isRevealed(second()));
    controller->beginPressReveal(first(), true);
    main.runUntilIdle();
    controller->endPressReveal();
    // One second is far past the 150 ms delay, so a wait that outlived the release would have set
    // the press by now.
    advance(Duration::seconds(1));
    EXPECT_EQ(controller->pressRevealID.get(), std::nullopt) << "released before the delay";

    controller->beginPressReveal(first(), false);
    EXPECT_TRUE(controller->isRevealed(first())) << "immediate";
}

TEST_F(PanelRevealTest, NothingIsRevealedWhileBlockedOrLocked)
{
    struct Case {
        const char* name;
        bool blocked;
        bool locked;
    };
    // Both flags are set in each round, so the second one clears the block and tests the lock
    // alone.
    for (const Case& testCase : {Case{"blocked", true, false}, Case{"locked", false, true}}) {
        SCOPED_TRACE(testCase.name);
        controller->setRevealBlocked(testCase.blocked);
        app->appLock->isLocked.set(testCase.locked);
        controller->beginPressReveal(first(), false);
        // Tries the delayed form as well; the second that passes below gives it time to fire if it
        // was not refused.
        controller->beginPressReveal(second(), true);
        controller->revealSensitive();
        advance(Duration::seconds(1));
        EXPECT_EQ(controller->pressRevealID.get(), std::nullopt);
        EXPECT_FALSE(controller->revealsSensitive.get());
        EXPECT_FALSE(controller->isRevealed(first()));
    }
}

TEST_F(PanelRevealTest, RevealModeShowsTheFocusedClipAndEachEndKeepsTheOthersText)
{
    controller->revealSensitive();
    EXPECT_TRUE(controller->isRevealed(first()));
    panel().focused.set(second());
    EXPECT_TRUE(controller->isRevealed(second())) << "follows the focus";
    EXPECT_FALSE(controller->isRevealed(first()));
    // The focus returns to the first clip so that the press and reveal mode cover the same clip.
    panel().focused.set(first());

    // The press shows the clip reveal mode shows; the texts stand for loads that finished.
    controller->beginPressReveal(first(), false);
    // Ending the press must not drop the first clip's text, because reveal mode still covers it.
    // Ending reveal mode then leaves no clip revealed, so the map empties.
    controller->revealedTexts.set({{first(), "first"}, {second(), "second"}});
    controller->endPressReveal();
    EXPECT_TRUE(controller->revealedTexts.get().contains(first())) << "reveal mode still shows it";
    controller->endReveal();
    EXPECT_TRUE(controller->revealedTexts.get().empty());

    controller->revealSensitive();
    // Now the two cover different clips: reveal mode the focused first, the press the second.
    // Ending reveal mode drops just the first text, and the second goes with the press.
    controller->beginPressReveal(second(), false);
    controller->revealedTexts.set({{first(), "first"}, {second(), "second"}});
    controller->endReveal();
    EXPECT_EQ(controller->revealedTexts.get(), (std::unordered_map<ClipID, std::string>{{second(), "second"}}))
        << "the pressed clip keeps its text";
    controller->endPressReveal();
    EXPECT_TRUE(controller->revealedTexts.get().empty());
}

} // namespace
} // namespace tavlo::testing
