// Screen-reader regions: the step between the regions present, which regions are present, the
// scope bar's arrows mirrored right to left; and the preview pane's snapshot, taken once per turn
// however often the focus moves.
#include "PanelCommandTesting.h"

#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

using Region = PanelRegion;

TEST(PanelRegionStepTest, StepsBetweenThePresentRegionsAndWraps)
{
    const std::vector<Region> present{Region::query, Region::scopeBar, Region::clipArea, Region::footer};
    struct Case {
        const char* name;
        std::vector<Region> present;
        bool forward;
        Region current;
        Region expected;
    };
    const Case cases[] = {
        {"next", present, true, Region::scopeBar, Region::clipArea},
        {"wraps after the last", present, true, Region::footer, Region::query},
        {"wraps before the first", present, false, Region::query, Region::footer},
        {"gone, forward: the next present after it", present, true, Region::banner, Region::clipArea},
        {"gone, backward: the last present before it", present, false, Region::banner, Region::scopeBar},
        {"gone past the end, forward: the first", {Region::query, Region::scopeBar}, true, Region::footer, Region::query},
        {"gone before all, backward: the last", {Region::clipArea, Region::footer}, false, Region::banner, Region::footer},
        {"none present", {}, true, Region::footer, Region::query},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(nextRegion(item.present, item.forward, item.current), item.expected);
    }
}

class PanelRegionTest : public PanelCommandTest {
protected:
    PanelRegionTest()
    {
        openOver(numberedClips(3));
        controller->app->panel->sessionLayout.set(PanelLayout::palette);
    }
};

TEST_F(PanelRegionTest, PresentRegionsFollowWhatThePanelShows)
{
    app->capture->isLowOnDisk.set(true);
    app->preferences->palettePreviewPane.set(true);
    EXPECT_EQ(controller->presentRegions(),
              (std::vector<Region>{Region::query, Region::scopeBar, Region::statusCluster, Region::banner, Region::clipArea,
                                   Region::previewPane, Region::footer}));
    app->capture->isLowOnDisk.set(false);
    controller->app->panel->sessionLayout.set(PanelLayout::shelf);
    panel().oneTimeCode.set(summary(9, "123456"));
    EXPECT_EQ(
        controller->presentRegions(),
        (std::vector<Region>{Region::query, Region::scopeBar, Region::statusCluster, Region::codeSlot, Region::clipArea, Region::footer}));
}

TEST_F(PanelRegionTest, RegionKeysStepAndAnnounce)
{
    perform(PanelCommand::focusRegion(true));
    EXPECT_EQ(controller->focusedRegion.get(), Region::scopeBar);
    EXPECT_EQ(announcer->messages.back(), "Scopes");
    perform(PanelCommand::focusRegion(false));
    perform(PanelCommand::focusRegion(false));
    EXPECT_EQ(controller->focusedRegion.get(), Region::footer) << "backward from the query wraps";
    controller->queryFocused.set(false);
    perform(PanelCommand::focusRegion(true));
    EXPECT_EQ(controller->focusedRegion.get(), Region::query);
    EXPECT_TRUE(controller->queryFocused.get());
    EXPECT_EQ(announcer->messages.back(), "Search field");
}

TEST_F(PanelRegionTest, ArrowsOnTheScopeBarStepScopesMirroredRightToLeft)
{
    controller->focusedRegion.set(Region::scopeBar);
    EXPECT_TRUE(key(pressed(KeyCase::right, noModifier)));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinned());
    controller->layoutDirection.set(ui::LayoutDirection::rightToLeft);
    EXPECT_TRUE(key(pressed(KeyCase::right, noModifier)));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
    EXPECT_EQ(controller->focusedRegion.get(), Region::scopeBar);
}

TEST_F(PanelRegionTest, ThePaneTakesOneSnapshotPerTurn)
{
    int changes = 0;
    const Subscription counting = controller->paneFocus.observe([&](const PaneFocus&) { ++changes; });
    panel().focusClip(clip(1));
    controller->schedulePaneSync();
    EXPECT_EQ(controller->paneFocus.get().clip, clip(1)) << "the first change after opening syncs at once";
    EXPECT_EQ(changes, 1);

    for (const std::uint32_t number : {2, 3, 2}) {
        panel().focusClip(clip(number));
        controller->schedulePaneSync();
    }
    EXPECT_EQ(controller->paneFocus.get().clip, clip(1)) << "later changes wait for the turn to end";
    main.runUntilIdle();
    EXPECT_EQ(controller->paneFocus.get().clip, clip(2));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(controller->paneClip()->id, clip(2));

    panel().results.set({summary(1, "clip 1")});
    EXPECT_FALSE(controller->paneClip()) << "the shown clip left the results";
}

} // namespace
} // namespace tavlo::testing
