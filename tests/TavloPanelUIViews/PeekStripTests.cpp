// The peek strip over the panel controller of the design-time model: its size for 1, 5 and 9
// tiles, the tiles' frames, the shape named in the hint line, and the highlight announced once per
// change, never when the strip first shows.
#include "TavloPanelUI/PeekStripView.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/PeekModel.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Checks the size rule on its own, then drives the strip through the app's peek model. The fixture
// fills that model, builds a view tree on it and settles both; a test then writes to the model,
// settles again and reads the tree's dump or the recorded announcements. Show must come before
// settle, which uses the tree and size it sets.
class PeekStripTest : public testing::PanelControllerTest {
protected:
    void show(std::int64_t tileCount)
    {
        controller = make();
        std::vector<ClipSummary> tiles;
        for (std::int64_t index = 0; index < tileCount; ++index)
            tiles.push_back(
                testing::summary(static_cast<std::uint32_t>(index + 1), "clip " + std::to_string(index + 1), 1'699'999'000'000));
        // The model is filled and made active before the tree exists, so the strip's first pass
        // already sees its tiles and the first highlight is not a change.
        app->peek->tiles.set(tiles);
        app->peek->isActive.set(true);
        tree.emplace(PeekStripView{controller}, main, measurer, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        size = PeekStripView::preferredSize(tileCount);
        settle();
    }

    void settle()
    {
        // Pending model changes run first so the layout sees them; the second run handles work the
        // layout itself queued.
        main.runUntilIdle();
        tree->layout(ui::Proposal::exactly(size));
        main.runUntilIdle();
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
    ui::Size size;
};

TEST(PeekStripSizeTest, TheStripIsAsWideAsItsTilesAndNeverNarrowerThanOne)
{
    // Wide strips follow 142 per tile plus 18: five give 728, nine give 1296. One tile gives
    // exactly 160, which is also the floor that zero tiles fall back to.
    const std::vector<std::pair<std::int64_t, double>> cases{{0, 160}, {1, 160}, {5, 728}, {9, 1296}};
    for (const auto& [tiles, width] : cases) {
        EXPECT_EQ(PeekStripView::preferredSize(tiles).width, width) << tiles;
        EXPECT_EQ(PeekStripView::preferredSize(tiles).height, 192) << tiles;
    }
}

TEST_F(PeekStripTest, TilesStandInARowAndTheHintNamesTheShapeThatWillBePasted)
{
    show(5);
    const ui::LayoutDump dump = tree->dump();
    for (int position = 1; position <= 5; ++position) {
        const ui::Rect frame = dump.find("peek.tile." + std::to_string(position)).frame;
        EXPECT_EQ(frame.width(), PeekTile::width);
        EXPECT_EQ(frame.height(), PeekTile::height);
        // Tile 1 starts at 14 and tile 5 at 14 + 4 * 142 = 582.
        EXPECT_EQ(frame.minX(), 14 + (position - 1) * 142.0);
    }
    EXPECT_NE(dump.text().find("Shape: Original"), std::string::npos) << dump.text();
    app->peek->pastesPlainText.set(true);
    settle();
    EXPECT_NE(tree->dump().text().find("Shape: Plain Text"), std::string::npos);
    const ui::AccessibilityElement root = tree->accessibility();
    ASSERT_FALSE(root.children.empty());
    EXPECT_EQ(root.children.front().label, "Recent clips");
}

TEST_F(PeekStripTest, MovingTheHighlightAnnouncesTheClipOncePerChange)
{
    show(3);
    EXPECT_TRUE(announcer->messages.empty()) << "nothing when the strip first shows";
    // The highlight is a zero-based index, so 1 means the second tile, "clip 2".
    app->peek->highlighted.set(1);
    settle();
    ASSERT_EQ(announcer->messages.size(), 1U);
    EXPECT_NE(announcer->messages.front().find("clip 2"), std::string::npos) << announcer->messages.front();
    EXPECT_EQ(controller->lastAnnouncement.get(), announcer->messages.front());
    // Setting the value it already holds is no change, so the count stays at 1.
    app->peek->highlighted.set(1);
    settle();
    EXPECT_EQ(announcer->messages.size(), 1U);
}

} // namespace
} // namespace tavlo
