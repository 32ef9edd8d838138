// The controller's reactions to the panel model, with no view of the panel mounted: each row of the
// table in PanelModelReactions.h, the changes that call nothing, and a change undone within one
// turn of the main executor.
#include "PanelCommandTesting.h"

#include "TavloAppCore/PanelLift.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo::testing {
namespace {

using Phase = PanelModel::Phase;

// Rebuilds the panel controller with a background executor and opens it over three clips. Tests
// then change only the panel model and look at the controller, so whatever they see was done by
// the reactions. Nothing counts as done until settle() has run both executors.
class PanelModelReactionsTest : public PanelCommandTest {
protected:
    // The Transform Lift's word differences run on the background executor the test drives.
    void SetUp() override
    {
        PanelPlatform withBackground = platform();
        withBackground.background = &background;
        controller = PanelController::make(app, PanelTiming::standard(clock), withBackground);
        openOver(numberedClips(3));
    }

    // A main turn can queue background work, and that work can post its result back to main. The
    // loop therefore repeats for as long as the background ran something, and ends with both
    // executors idle.
    void settle()
    {
        do {
            main.runUntilIdle();
        } while (background.runUntilIdle() > 0);
    }
};

// The rows share one controller and run in order, so each one's before step puts the model where
// its change is a real change, whatever the previous row left behind.
TEST_F(PanelModelReactionsTest, EachChangeOfTheModelCallsItsRowOnceTheTurnEnds)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> change;
        std::function<bool()> reacted;
    };
    // The loop sets the region to footer before each change, so finding query afterwards means
    // that the hide reset it.
    const auto forgotten = [this] { return controller->focusedRegion.get() == PanelRegion::query; };
    const auto revealing = [this] { return controller->revealsSensitive.get(); };
    const Case cases[] = {
        {"hiding forgets the opening", [this] { panel().phase.set(Phase::visible); }, [this] { panel().phase.set(Phase::hidden); },
         forgotten},
        {"showing forgets nothing", [this] { panel().phase.set(Phase::hidden); }, [this] { panel().phase.set(Phase::visible); },
         [&] { return !forgotten(); }},
        {"hidden and shown again in one turn forgets nothing", [this] { panel().phase.set(Phase::visible); },
         [this] {
             // Both sets fall in one turn. The phase at the turn's end equals the one at its
             // start, so the footer region must survive.
             panel().phase.set(Phase::hidden);
             panel().phase.set(Phase::visible);
         },
         [&] { return !forgotten(); }},
        {"losing the keyboard ends the reveal",
         [this] {
             panel().isKey.set(true);
             controller->revealsSensitive.set(true);
         },
         [this] { panel().isKey.set(false); }, [&] { return !revealing(); }},
        {"gaining it keeps the reveal",
         [this] {
             panel().isKey.set(false);
             controller->revealsSensitive.set(true);
         },
         [this] { panel().isKey.set(true); }, revealing},
        {"a new first clip behind another window arrives",
         [this] {
             panel().phase.set(Phase::visible);
             panel().setKeepOpen(true);
             panel().isKey.set(false);
         },
         [this] {
             // The list is copied and set as a whole, with clip 4 in front of the old first clip.
             std::vector<ClipSummary> results = panel().results.get();
             results.insert(results.begin(), summary(4, "clip 4"));
             panel().results.set(std::move(results));
         },
         [this] { return controller->arrivals.get().contains(clip(4)); }},
        {"the focused clip syncs the pane", [] {}, [this] { panel().focusClip(clip(2)); },
         [this] { return controller->paneFocus.get().clip == clip(2); }},
        {"a pending transform request opens the Transform Lift", [this] { panel().focusClip(clip(1)); },
         [this] { panel().setTransformRequest(std::vector<TransformID>{TransformID("upper")}); },
         [this] { return panel().lift.get() && panel().lift.get()->liftCase == PanelLift::Case::transform; }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.before();
        // The reactions to the before step must finish first. In the second row, hiding and
        // showing would otherwise share a turn, and the hide's own reset could wipe the footer set
        // next.
        settle();
        controller->focusedRegion.set(PanelRegion::footer);
        testCase.change();
        settle();
        EXPECT_TRUE(testCase.reacted());
        // Closes the Lift and clears the request, so that neither carries over into the next row.
        panel().closeLift();
        panel().setTransformRequest(std::nullopt);
        settle();
    }
    advance(Duration::seconds(60)); // the arrival's dot goes
}

} // namespace
} // namespace tavlo::testing
