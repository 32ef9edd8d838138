// The panel root over the controller of the design-time model: which body it shows (peek before
// the lock, a locked shelf on plain glass rather than floating), the observers of the phase and
// the key window, the spoken name of the panel per destination, and the open time of the debug
// overlay.
#include "TavloPanelUI/PanelRootView.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/PanelDestination.h"
#include "TavloAppCore/PanelLift.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelOverlay.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Mounts the panel root in a view tree without a window and reads the outcome from the layout dump
// and the accessibility tree. The tests steer it by writing to the observable values of the app,
// the panel model and the controller, not by input events. A test prepares its state, then calls
// show, which builds the tree and settles it; each later write needs another settle before the
// dump can be trusted to reflect it. The fixture's size stands in for the window's, so a test that
// wants another size stores it there and settles again.
class PanelRootViewTest : public testing::PanelControllerTest {
protected:
    void show(PanelGlass glass = PanelGlass::window)
    {
        // A controller the test has already made and written to is kept; only a test that made
        // none gets a fresh one here.
        if (!controller)
            controller = make();
        // The locale is pinned because the tests compare English text literally, such as "2 clips"
        // and "12.3".
        tree.emplace(PanelRootView::make(controller, glass), main, measurer,
                     ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        settle();
    }

    void settle()
    {
        // Work that a layout queues runs only in the next round and shows in the layout after it,
        // so a single round could leave the tree half updated. The count is fixed: a longer chain
        // of such steps would need more rounds.
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout(ui::Proposal::exactly(size));
        }
    }

    // The brackets make the match a whole tag, so "panel.shelf" does not match a longer tag that
    // merely begins with it.
    bool shows(const std::string& tag) const { return tree->dump().text().find("[" + tag + "]") != std::string::npos; }

    // The panel's name is the label of the root's first accessible child, so the tree must be
    // mounted and have one.
    std::string panelName() { return tree->accessibility().children.front().label; }

    const ui::FixedAdvanceMeasurer measurer;
    // Empty until show, since the root view needs a controller first. Mounting again destroys the
    // old tree before the new one is built.
    std::optional<ui::ViewTree> tree;
    ui::Size size{820, 500};
};

TEST_F(PanelRootViewTest, TheBodyIsChosenPeekFirstThenFloatingShelfThenGlass)
{
    struct Case {
        const char* name;
        bool peek;
        bool locked;
        PanelLayout layout;
        PanelGlass glass;
        std::string body;
        // Left empty where only the body is checked, as in the peek row.
        std::string content;
    };
    const Case cases[] = {
        {"peek beats the lock", true, true, PanelLayout::palette, PanelGlass::window, "panel.body.peek", ""},
        {"the palette on glass", false, false, PanelLayout::palette, PanelGlass::window, "panel.body.glass", "panel.palette"},
        {"the shelf floats with its sheets", false, false, PanelLayout::shelf, PanelGlass::view, "panel.body.floatingShelf", "panel.shelf"},
        {"a locked shelf on plain glass", false, true, PanelLayout::shelf, PanelGlass::view, "panel.body.glass", "panel.locked"},
        {"the window's glass never floats", false, false, PanelLayout::shelf, PanelGlass::window, "panel.body.glass", "panel.shelf"},
    };
    for (const Case& testCase : cases) {
        // Each row writes the lock, the peek and the layout, false values too, so none rests on
        // what the row before it set.
        SCOPED_TRACE(testCase.name);
        controller = make();
        // The lock ends a peek that runs; a peek may start over a lock that holds.
        app->appLock->isLocked.set(testCase.locked);
        // Lets the lock's observers finish before the peek starts. Left in the queue, their work
        // could run afterwards and end the peek that the first row expects to win.
        main.runUntilIdle();
        // The rows without a peek get tiles as well, which shows that the active flag chooses the
        // peek body and not the presence of tiles.
        app->peek->tiles.set({testing::summary(1, "one")});
        app->peek->isActive.set(testCase.peek);
        controller->app->panel->sessionLayout.set(testCase.layout);
        show(testCase.glass);
        EXPECT_TRUE(shows(testCase.body)) << tree->dump().text();
        if (!testCase.content.empty()) {
            EXPECT_TRUE(shows(testCase.content));
        }
        // Follows the glass alone: it holds for the locked shelf too, although that row shows the
        // plain body.
        EXPECT_EQ(controller->sheetsCanFloat.get(), testCase.glass == PanelGlass::view);
    }
}

TEST_F(PanelRootViewTest, ASheetFloatsBesideTheShelfOnlyWhenThereIsRoomAndSomethingToFloat)
{
    const ui::Rect screen{{0, 0}, {1016, 900}};
    controller = make();
    controller->app->panel->sessionLayout.set(PanelLayout::shelf);
    panel().openLift(PanelLift{PanelLift::Case::edit, testing::clip(1)});
    show(PanelGlass::view);
    // The size is asked for only once the lift is open, and again after each later change of lift,
    // overlay or edge, because nothing else carries the controller's answer into the layout.
    size = controller->panelSize(screen);
    settle();
    ASSERT_TRUE(shows("floatingSheet")) << tree->dump().text();
    // The lift stays open here, so the missing height alone must take the sheet away.
    controller->floatingHeight.set(0);
    settle();
    EXPECT_FALSE(shows("floatingSheet")) << "no room beside the shelf";

    panel().closeLift();
    panel().setOverlay(PanelOverlay::of(PanelOverlay::Case::filterTray));
    size = controller->panelSize(screen);
    settle();
    EXPECT_FALSE(shows("floatingSheet")) << "the filter tray stays in the shelf";
    panel().setOverlay(std::nullopt);

    for (const DockedEdge edge : {DockedEdge::top, DockedEdge::bottom}) {
        SCOPED_TRACE(edge == DockedEdge::top ? "docked at the top" : "docked at the bottom");
        controller->dockedEdge.set(edge);
        panel().openLift(PanelLift{PanelLift::Case::edit, testing::clip(1)});
        size = controller->panelSize(screen);
        settle();
        ASSERT_TRUE(shows("floatingSheet")) << tree->dump().text();
        const double shelfHeight = controller->shelfSheetHeight.get();
        const ui::Rect sheet = tree->dump().find("floatingSheet").frame;
        EXPECT_EQ(sheet.width(), 640);
        // Both branches pin the same height, mirrored. With a panel 700 high and a shelf of 300,
        // the sheet runs from 305 to 700 when docked at the top and from 0 to 395 at the bottom.
        if (edge == DockedEdge::top) {
            EXPECT_EQ(sheet.minY(), shelfHeight + 5) << "the notch's gap below the shelf";
            EXPECT_EQ(sheet.maxY(), size.height);
        } else {
            EXPECT_EQ(sheet.minY(), 0);
            EXPECT_EQ(sheet.maxY(), size.height - shelfHeight - 5) << "the notch's gap above the shelf";
        }
        panel().closeLift();
    }
}

TEST_F(PanelRootViewTest, ThePhaseReachesTheControllersCalls)
{
    show();

    controller->panelWillShow();
    // The test moves the clock itself, so the open time can be compared exactly: 12 ms pass
    // between the announced show and the visible phase.
    advance(Duration::milliseconds(12));
    panel().phase.set(PanelModel::Phase::visible);
    settle();
    ASSERT_TRUE(controller->lastOpenDuration.get().has_value()) << "the first frame after a show ends the open time";
    EXPECT_EQ(*controller->lastOpenDuration.get(), Duration::milliseconds(12));

    controller->focusedRegion.set(PanelRegion::footer);
    // Closing is settled on its own before hidden is set; written together, the two phases could
    // not be told apart by their effect.
    panel().phase.set(PanelModel::Phase::closing);
    settle();
    EXPECT_EQ(controller->focusedRegion.get(), PanelRegion::footer) << "closing calls nothing";
    panel().phase.set(PanelModel::Phase::hidden);
    settle();
    EXPECT_EQ(controller->focusedRegion.get(), PanelRegion::query) << "hidden resets what one opening held";
}

TEST_F(PanelRootViewTest, TheWindowLosingTheKeyboardForgetsRevealedTexts)
{
    show();
    // The panel must hold the keyboard first, so that the later false is a change to observe. The
    // text is revealed after this has settled, which leaves only the loss to clear it.
    panel().isKey.set(true);
    settle();
    controller->revealedTexts.set({{testing::clip(1), "secret"}});
    panel().isKey.set(false);
    settle();
    EXPECT_TRUE(controller->revealedTexts.get().empty());
}

TEST_F(PanelRootViewTest, ThePanelIsNamedByScopeCountAndDestination)
{
    panel().results.set({testing::summary(1, "one"), testing::summary(2, "two")});
    panel().pasteTarget.set(std::nullopt);
    show();
    EXPECT_EQ(panelName(), "Tavlo, History, 2 clips");
    panel().pasteTarget.set(AppIdentity{.bundleID = "org.gnome.TextEditor", .displayName = "Text Editor"});
    settle();
    // The model is asked which destination it chose, so the test accepts either wording but
    // requires the name to agree with the model.
    const bool pastes = panel().destination().destinationCase == PanelDestination::Case::paste;
    EXPECT_EQ(panelName(), std::string("Tavlo, History, 2 clips, ") + (pastes ? "pasting into" : "copying for") + " Text Editor");
}

TEST_F(PanelRootViewTest, TheDebugOverlayShowsTheLastOpenTimeWithOneDecimal)
{
    app->preferences->debugLogging.set(true);
    show();
    EXPECT_FALSE(shows("panel.debug")) << "no open measured yet";
    // 12,340 microseconds are 12.34 ms, shown as 12.3.
    controller->lastOpenDuration.set(Duration::microseconds(12'340));
    settle();
    EXPECT_NE(tree->dump().text().find("Open 12.3 ms"), std::string::npos) << tree->dump().text();
}

} // namespace
} // namespace tavlo
