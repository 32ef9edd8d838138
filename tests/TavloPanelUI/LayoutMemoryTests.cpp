// Each layout comes back where it was left, through the modifier in a real view tree: the
// switch is heard as the effective layout changes, a clip not yet listed waits for the results.
#include "PanelCommandTesting.h"

#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/LayoutMemory.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// Mounts LayoutMemoryModifier on a small view tree and switches the session layout between shelf
// and palette, checking which scope and focused clip come back. The tests play the part of the
// search by setting the results themselves. Changes reach the modifier through the main executor,
// so each one is followed by a run until idle before anything is checked.
class LayoutMemoryTest : public PanelCommandTest {
protected:
    LayoutMemoryTest()
    {
        openOver(numberedClips(4));
        // Set before the tree is built, so the modifier starts out in the shelf and the first
        // switch to the palette is a real change.
        controller->app->panel->sessionLayout.set(PanelLayout::shelf);
        tree = std::make_unique<ui::ViewTree>(ui::Text("panel").modifier(LayoutMemoryModifier{controller}), main, measurer);
        main.runUntilIdle();
    }

    ~LayoutMemoryTest() override
    {
        // The tree goes first, while the executor and the controller it uses still exist. The run
        // after it finishes work that its removal may have queued.
        tree.reset();
        main.runUntilIdle();
    }

    void switchTo(PanelLayout layout)
    {
        controller->app->panel->sessionLayout.set(layout);
        main.runUntilIdle();
    }

    // The results are set before the focus, so the clip to be focused is already listed.
    void showIn(PanelScope scope, std::vector<ClipSummary> results, std::optional<ClipID> focused)
    {
        panel().panelScope.set(scope);
        panel().results.set(std::move(results));
        if (focused)
            panel().focusClip(*focused);
        main.runUntilIdle();
    }

    static inline const ui::FixedAdvanceMeasurer measurer;
    std::unique_ptr<ui::ViewTree> tree;
};

TEST_F(LayoutMemoryTest, EachLayoutComesBackWhereItWasLeft)
{
    showIn(PanelScope::pinned(), numberedClips(4), clip(3));
    switchTo(PanelLayout::palette);
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinned()) << "a layout never shown restores nothing";
    EXPECT_EQ(panel().focused.get(), clip(3));

    showIn(PanelScope::history(), numberedClips(4), clip(1));
    // Toggling clip 2 into the selection also moves the focus to it, so the palette is left at
    // clip 2 and not at clip 1.
    panel().toggleSelection(clip(2));
    switchTo(PanelLayout::shelf);
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinned());
    EXPECT_EQ(panel().focused.get(), clip(3));
    EXPECT_TRUE(panel().selection.get().empty()) << "one clip is restored, not the selection";

    switchTo(PanelLayout::palette);
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
    EXPECT_EQ(panel().focused.get(), clip(2)) << "the clip toggled last had the focus";
}

TEST_F(LayoutMemoryTest, AClipNotListedYetIsSelectedWhenItArrives)
{
    showIn(PanelScope::pinned(), numberedClips(4), clip(4));
    switchTo(PanelLayout::palette);
    showIn(PanelScope::history(), numberedClips(2), clip(1));
    switchTo(PanelLayout::shelf);
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinned());
    // The shelf was left at clip 4, and this list ends at clip 2. The focus stays on clip 1 and
    // the wait goes on until a list with clip 4 arrives.
    panel().results.set(numberedClips(2));
    main.runUntilIdle();
    EXPECT_EQ(panel().focused.get(), clip(1)) << "clip 4 is not listed: nothing selected";
    panel().results.set(numberedClips(4));
    main.runUntilIdle();
    EXPECT_EQ(panel().focused.get(), clip(4)) << "selected once a later list holds it";
}

TEST_F(LayoutMemoryTest, ADeletedPinboardRestoresNothing)
{
    // An identifier for which this test creates no pinboard.
    const PinboardID gone(numberedUUID(0x7001));
    showIn(PanelScope::pinboard(gone), numberedClips(4), clip(2));
    switchTo(PanelLayout::palette);
    showIn(PanelScope::history(), numberedClips(4), clip(1));
    switchTo(PanelLayout::shelf);
    // Neither half of the shelf's place is restored: the scope stays at history and the focus at
    // clip 1, although clip 2 is listed.
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
    EXPECT_EQ(panel().focused.get(), clip(1));
    switchTo(PanelLayout::palette);
    EXPECT_EQ(panel().focused.get(), clip(1)) << "the palette's place was still recorded";
}

} // namespace
} // namespace tavlo::testing
