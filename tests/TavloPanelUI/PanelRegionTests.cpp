// Screen-reader regions: the scope bar's arrows mirrored right to left; and the preview pane's
// snapshot, taken once per turn however often the focus moves.
#include "PanelCommandTesting.h"

#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

using Region = PanelRegion;

// Checks keyboard steps on the scope bar and the timing of the preview pane's snapshot, over three
// clips in the palette layout. Arrow keys act on the focused region and change the panel's scope,
// while the pane copies the focused clip into paneFocus when a sync runs.
class PanelRegionTest : public PanelCommandTest {
protected:
    PanelRegionTest()
    {
        openOver(numberedClips(3));
        controller->app->panel->sessionLayout.set(PanelLayout::palette);
    }
};

TEST_F(PanelRegionTest, ArrowsOnTheScopeBarStepScopesMirroredRightToLeft)
{
    controller->focusedRegion.set(Region::scopeBar);
    EXPECT_TRUE(key(pressed(KeyCase::right, noModifier)));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinned());
    // Right steps forward from History to Pinned in the default direction, so under right to left
    // the same key must step back.
    EXPECT_TRUE(key(pressed(KeyCase::right, noModifier), ui::LayoutDirection::rightToLeft));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
    EXPECT_EQ(controller->focusedRegion.get(), Region::scopeBar);
}

TEST_F(PanelRegionTest, ThePaneTakesOneSnapshotPerTurn)
{
    int changes = 0;
    // The subscription has to stay in scope for the counting to go on. The count is 1 after the
    // first sync, so observing does not report the initial value.
    const Subscription counting = controller->paneFocus.observe([&](const PaneFocus&) { ++changes; });
    panel().focusClip(clip(1));
    controller->schedulePaneSync();
    EXPECT_EQ(controller->paneFocus.get().clip, clip(1)) << "the first change after opening syncs at once";
    EXPECT_EQ(changes, 1);

    // The focus ends on clip 2 after passing through 3, and the three requests must add one change
    // to the count, from 1 to 2.
    for (const std::uint32_t number : {2, 3, 2}) {
        panel().focusClip(clip(number));
        controller->schedulePaneSync();
    }
    EXPECT_EQ(controller->paneFocus.get().clip, clip(1)) << "later changes wait for the turn to end";
    main.runUntilIdle();
    EXPECT_EQ(controller->paneFocus.get().clip, clip(2));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(controller->paneClip()->id, clip(2));

    // The pane's clip is looked up in the current results, so dropping clip 2 from them empties
    // the pane without another sync.
    panel().results.set({summary(1, "clip 1")});
    EXPECT_FALSE(controller->paneClip()) << "the shown clip left the results";
}

} // namespace
} // namespace tavlo::testing
