// The shelf's rubber band under real pointer events on an offscreen view widget: a band from the
// lane's background selects the cards it spans horizontally (touching counts, height does not),
// either drawing direction alike; spanning nothing keeps the last selection; short drags and the
// gallery density draw nothing; the end sends focus back to the query field.
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/PanelCommandTesting.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Shelf/ShelfMarquee.h"
#include "Platform/UI/Drawing/Shape.h"
#include "UITestSupport/WidgetHarness.h"

namespace tavlo {
namespace {

using testing::clip;

// Three cards 100 wide, 20 apart, from x 0: [0, 100], [120, 220], [240, 340].
std::vector<ClipID> spanning(double minX, double maxX)
{
    std::vector<ClipID> hit;
    for (std::uint32_t index = 0; index < 3; ++index) {
        const double left = 120.0 * index;
        if (left <= maxX && left + 100 >= minX)
            hit.push_back(clip(index + 1));
    }
    return hit;
}

class ShelfMarqueeTest : public testing::PanelCommandTest {
protected:
    ShelfMarqueeTest() { openOver(numberedClips(3)); }

    std::unique_ptr<testing::WidgetHarness> show(bool isEnabled = true)
    {
        // The lane's content takes no pointer here, as the space between the shelf's cards.
        const ui::View lane = ui::Rectangle().fill(ui::Color{0, 0, 0, 0}).frame(ui::FixedFrame{600, 200}).allowsHitTesting(false);
        auto harness =
            std::make_unique<testing::WidgetHarness>(lane.modifier(ShelfMarquee{controller, isEnabled, spanning}), ui::Size{600, 200});
        settle(*harness);
        return harness;
    }

    void settle(testing::WidgetHarness& harness)
    {
        for (int round = 0; round < 3; ++round) {
            harness.settle();
            main.runUntilIdle();
        }
    }

    static bool bandShown(testing::WidgetHarness& harness) { return harness.dump().text().find("shelf.marquee") != std::string::npos; }
    std::vector<ClipID> selection() const { return app->panel->orderedSelection(); }
};

TEST_F(ShelfMarqueeTest, SelectsTheSpannedCardsWhateverTheDirectionAndKeepsThemWhenSpanningNone)
{
    const auto harness = show();
    controller->queryFocused.set(false);
    harness->press({330, 190});
    harness->move({220, 180});
    EXPECT_TRUE(bandShown(*harness));
    EXPECT_EQ(selection(), (std::vector{clip(2), clip(3)})) << "right to left; 220 touches the second card";
    harness->move({350, 180});
    EXPECT_EQ(selection(), std::vector{clip(3)}) << "the band replaces the selection";
    harness->move({345, 10});
    EXPECT_EQ(selection(), std::vector{clip(3)});
    harness->release({345, 10});
    settle(*harness);
    EXPECT_FALSE(bandShown(*harness));
    EXPECT_TRUE(controller->queryFocused.get());

    harness->press({345, 190});
    harness->move({360, 190});
    harness->move({500, 150});
    EXPECT_EQ(selection(), std::vector{clip(3)}) << "a band over no card leaves the selection";
    harness->release({500, 150});

    harness->press({10, 190});
    harness->move({50, 190});
    harness->move({105, 150});
    EXPECT_EQ(selection(), std::vector{clip(1)}) << "left to right";
    harness->release({105, 150});
}

TEST_F(ShelfMarqueeTest, AShortDragAndTheGalleryDrawNothing)
{
    {
        const auto harness = show();
        harness->press({10, 190});
        harness->move({13, 190});
        EXPECT_FALSE(bandShown(*harness));
        harness->release({13, 190});
    }
    const auto gallery = show(false);
    gallery->press({10, 190});
    gallery->move({300, 150});
    EXPECT_FALSE(bandShown(*gallery));
    EXPECT_TRUE(selection().size() <= 1);
    gallery->release({300, 150});
}

} // namespace
} // namespace tavlo
