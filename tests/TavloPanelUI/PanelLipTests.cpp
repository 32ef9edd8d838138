// The panel's lip during a drag out of it: how far a shelf moves and how a palette is cut, and the
// window's input region cut to the lip while it shows and restored when it goes.
#include "PanelControllerTesting.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/PanelLip.h"

#include <limits>

namespace tavlo::testing {
namespace {

// Stands for a height without limit in the second value of an Appearance, meaning that nothing is
// cut.
constexpr double all = std::numeric_limits<double>::infinity();

// A shelf moves by its height less the 28 points that stay visible: 300 gives 272, positive
// towards the bottom edge and negative towards the top. A sheet's height, when there is one,
// counts instead of the shelf's, so 400 gives 372. At 28 or less the shelf doesn't move, never the
// wrong way. A palette keeps its place and is limited to 52 points.
TEST(PanelLipTest, AShelfSlidesToItsEdgeUntilTheLipRemainsAndAPaletteIsCutToItsTop)
{
    struct Case {
        const char* name;
        bool isOutside;
        bool isShelf;
        double sheet;
        double height;
        DockedEdge edge;
        PanelLip::Appearance expected;
    };
    const Case cases[] = {
        {"inside", false, true, 0, 300, DockedEdge::bottom, {0, all, 0}},
        {"shelf at the bottom", true, true, 0, 300, DockedEdge::bottom, {272, all, 0}},
        {"shelf at the top", true, true, 0, 300, DockedEdge::top, {-272, all, 0}},
        {"the sheet's height first", true, true, 400, 300, DockedEdge::bottom, {372, all, 0}},
        {"a shelf of 28 points stays", true, true, 0, 28, DockedEdge::bottom, {0, all, 0}},
        {"a shorter one too", true, true, 0, 20, DockedEdge::top, {0, all, 0}},
        {"palette", true, false, 0, 500, DockedEdge::bottom, {0, 52, 24}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(PanelLip::appearance(testCase.isOutside, testCase.isShelf, testCase.sheet, testCase.height, testCase.edge),
                  testCase.expected);
    }
}

// The region is in the window's coordinates. Moved down 272, a panel of 300 shows in the lowest 28
// points, from 272; moved up, its remaining part lies at 0. Without the lip the answer is nullopt,
// the whole window. The palette's 52 points are capped by the panel's own height, here 40.
TEST(PanelLipTest, OnlyTheLipShowsAndTakesInputWhileItShows)
{
    const ui::Size panel{600, 300};
    EXPECT_EQ(PanelLip::shownRegion({0, all, 0}, false, panel), std::nullopt);
    EXPECT_EQ(PanelLip::shownRegion({272, all, 0}, true, panel), (ui::Rect{{0, 272}, {600, 28}}));
    EXPECT_EQ(PanelLip::shownRegion({-272, all, 0}, true, panel), (ui::Rect{{0, 0}, {600, 28}}));
    EXPECT_EQ(PanelLip::shownRegion({0, 52, 24}, true, panel), (ui::Rect{{0, 0}, {600, 52}}));
    EXPECT_EQ(PanelLip::shownRegion({0, 52, 24}, true, {600, 40}), (ui::Rect{{0, 0}, {600, 40}})) << "a short palette is not cut further";
}

// A window that records the regions it is cut to.
class RegionWindow final : public ui::WindowPlacement {
public:
    // The placement queries give empty answers, since the test needs nothing from the window but
    // the regions it is sent.
    ui::Point pointerLocation() const override { return {}; }
    std::optional<ui::Point> position() const override { return std::nullopt; }
    void setPosition(ui::Point) override { }
    std::optional<ui::Rect> contentRect(std::string_view, const ui::Rect&) const override { return std::nullopt; }
    std::optional<ui::Rect> windowRect(const ui::Rect&) const override { return std::nullopt; }
    std::optional<ui::Rect> screenRect(const ui::Rect&) const override { return std::nullopt; }
    std::optional<ui::Rect> frame() const override { return std::nullopt; }
    std::optional<ui::Rect> visibleFrame() const override { return std::nullopt; }
    std::optional<ui::Image> snapshot(const ui::Rect&) const override { return std::nullopt; }
    // Keeps nullopt as an entry of its own, so a restored window can be told from one that was
    // never called.
    void setShownRegion(const std::optional<ui::Rect>& region) override { regions.push_back(region); }

    std::vector<std::optional<ui::Rect>> regions;
};

TEST_F(PanelControllerTest, ThePanelWindowIsCutToTheLipWhileItShows)
{
    controller = make();
    auto window = std::make_shared<RegionWindow>();
    ui::FixedAdvanceMeasurer measurer;
    ui::ViewTree tree(ui::Rectangle()
                          .modifier(PanelLip{controller})
                          .environment(ui::env::windowPlacement, std::shared_ptr<ui::WindowPlacement>(window))
                          .environment(ui::env::reduceMotion, true),
                      main, measurer);
    // Layout may queue tasks on main, and those may change what the next layout gives. Several
    // rounds let a change of the drag state travel through the view to the window.
    const auto settle = [&] {
        for (int round = 0; round < 3; ++round) {
            tree.layout(ui::Proposal::exactly(ui::Size{600, 300}));
            main.runUntilIdle();
        }
    };
    settle();
    controller->dragState->isOutside.set(true);
    settle();
    controller->dragState->isOutside.set(false);
    settle();
    // Guards the index below: with fewer than two entries, size() - 2 would wrap round to a huge
    // unsigned number.
    ASSERT_GE(window->regions.size(), 2U);
    // The region expected next is a shelf's; a palette would be cut at its top instead.
    ASSERT_TRUE(controller->isShelf());
    EXPECT_EQ(window->regions[window->regions.size() - 2], (ui::Rect{{0, 272}, {600, 28}})) << "the lip of a shelf docked at the bottom";
    EXPECT_EQ(window->regions.back(), std::nullopt) << "restored";
}

} // namespace
} // namespace tavlo::testing
