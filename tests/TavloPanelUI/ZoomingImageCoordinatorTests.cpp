// The zoomable image's magnification: fitting (never past 1, never below 0.05), when a size change
// refits and when it does not, and following the host's magnification without echoing it.
#include "TavloPanelUI/Preview/ZoomingImageCoordinator.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Feeds a ZoomingImageCoordinator the events a view would pass on (an image shown, a new visible
// size, a finished zoom, a fit request, the host's value) and reads the answer of each. An answer
// is the magnification to apply, or nullopt when the view is to stay as it is. An image is known
// by its address, so this int stands for one image and a second int for another.
int image = 0;
constexpr ui::Size large{4000, 3000};

TEST(ZoomingImageCoordinatorTest, AFitShrinksToTheVisibleAreaButNeverEnlargesNorGoesBelowTheFloor)
{
    struct Case {
        ui::Size visible;
        ui::Size pixels;
        double fit;
    };
    // In turn: 400/4000 is 0.1; 100/4000 is 0.025 and is raised to 0.05; a fit of 2 is held at 1;
    // a zero width gives 1 instead of a division by zero.
    const Case cases[] = {
        {{400, 300}, large, 0.1},
        {{100, 100}, large, 0.05},
        {{400, 300}, {200, 100}, 1},
        {{400, 300}, {0, 100}, 1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.visible.width);
        EXPECT_DOUBLE_EQ(ZoomingImageCoordinator::fitMagnification(testCase.visible, testCase.pixels), testCase.fit);
    }
}

TEST(ZoomingImageCoordinatorTest, AfterAUserZoomAResizeKeepsTheMagnificationUntilAFitIsRequested)
{
    ZoomingImageCoordinator coordinator;
    EXPECT_EQ(coordinator.show(&image, large), std::nullopt) << "no visible area yet";
    EXPECT_EQ(coordinator.frameChanged({400, 300}), 0.1);
    EXPECT_EQ(coordinator.frameChanged({800, 600}), 0.2) << "refits while the user has not zoomed";

    coordinator.magnifyEnded(0.6);
    EXPECT_EQ(coordinator.frameChanged({400, 300}), std::nullopt);
    EXPECT_EQ(coordinator.magnification(), 0.6);
    EXPECT_EQ(coordinator.requestFit(0), std::nullopt) << "the same request again";
    // The resize to 400 by 300 above changed nothing but was remembered, so the new request number
    // fits to it.
    EXPECT_EQ(coordinator.requestFit(1), 0.1);
    EXPECT_FALSE(coordinator.userZoomed());

    coordinator.magnifyEnded(0.6);
    EXPECT_EQ(coordinator.frameChanged({800, 600}), std::nullopt);
    int other = 0;
    EXPECT_EQ(coordinator.show(&other, large), 0.2) << "a new image is fitted";
    EXPECT_FALSE(coordinator.userZoomed());
}

TEST(ZoomingImageCoordinatorTest, TheHostsMagnificationIsAppliedUnlessItIsWithinOneThousandthOfTheKnownOne)
{
    ZoomingImageCoordinator coordinator;
    coordinator.frameChanged({2000, 1500});
    coordinator.show(&image, large);
    ASSERT_EQ(coordinator.magnification(), 0.5);
    // 0.0009 away from 0.5 counts as the coordinator's own value coming back, not as a zoom.
    EXPECT_EQ(coordinator.bindingChanged(0.5009), std::nullopt);
    EXPECT_FALSE(coordinator.userZoomed());
    EXPECT_EQ(coordinator.bindingChanged(0.75), 0.75);
    EXPECT_TRUE(coordinator.userZoomed());
    EXPECT_EQ(coordinator.frameChanged({400, 300}), std::nullopt);
    EXPECT_EQ(coordinator.bindingChanged(20), 8) << "bound to the largest magnification";
}

} // namespace
} // namespace tavlo
