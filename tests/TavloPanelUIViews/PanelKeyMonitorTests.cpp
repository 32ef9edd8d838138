// The key monitor as the view layer's router drives it, over the controller of the design-time
// model: held modifiers never swallowed, peek's plain-text switch with Alt seeded by the window
// taking the keyboard or pressed during peek in both release orders, presses decoded and read
// through the control chords. (The view widget keeps
// presses from the monitor while the query field composes and offers it only its own window's
// keys: the view layer's key tests show those.)
#include "TavloPanelUI/Keys/PanelKeyMonitor.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ZStack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/WindowHandle.h"
#include "TavloAppCore/PeekModel.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavlo {
namespace {

using Mods = ui::EventModifiers;

class PanelKeyMonitorTest : public testing::PanelControllerTest {
protected:
    void SetUp() override
    {
        controller = make();
        tree.emplace(ui::ZStack({ui::Text("content"), PanelKeyMonitor{controller}}), main, measurer,
                     ui::EnvironmentValues().with(ui::env::window, ui::WindowHandle{7}));
        tree->layout({400, 300});
        router.emplace(*tree);
        main.runUntilIdle();
    }

    void held(Mods modifiers)
    {
        router->modifierKeysChanged(modifiers);
        main.runUntilIdle();
    }

    void startPeek()
    {
        app->peek->tiles.set({testing::summary(1, "one"), testing::summary(2, "two")});
        app->peek->isActive.set(true);
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
    std::optional<ui::EventRouter> router;
};

TEST_F(PanelKeyMonitorTest, AltAloneChangesTheHeldSetBothWays)
{
    held(Mods::alt);
    EXPECT_EQ(router->heldModifiers(), Mods::alt);
    held({});
    EXPECT_EQ(router->heldModifiers(), Mods());
    EXPECT_FALSE(app->peek->pastesPlainText.get());
}

TEST_F(PanelKeyMonitorTest, LosingTheKeyboardForgetsKeysWhoseReleaseTheWindowNeverHears)
{
    // The panel's own shortcut closed it: its Ctrl and Alt went down in the panel and come up
    // after another window has the keyboard.
    router->keyWindowChanged(true, {});
    held(Mods::ctrl | Mods::alt);
    router->keyWindowChanged(false, {});
    main.runUntilIdle();
    EXPECT_EQ(router->heldModifiers(), Mods()) << "a drag of the panel shown again is no Alt drag";
}

TEST_F(PanelKeyMonitorTest, PeekReadsOnlyAnAltPressedDuringPeekInEitherReleaseOrder)
{
    struct Case {
        const char* name;
        Mods seeded;
        std::vector<Mods> changes;
        std::vector<bool> plainText;
    };
    const Mods ctrlAlt = Mods::ctrl | Mods::alt;
    const Case cases[] = {
        {"the shortcut's Alt seeded, Ctrl released first", ctrlAlt, {Mods::alt, {}}, {false, false}},
        {"the shortcut's Alt seeded, Alt released first", ctrlAlt, {Mods::ctrl, {}}, {false, false}},
        {"Alt pressed during peek, then released", Mods::ctrl, {ctrlAlt, Mods::ctrl, {}}, {true, false, false}},
        {"Alt pressed during peek, Ctrl released first", Mods::ctrl, {ctrlAlt, Mods::alt}, {true, true}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        startPeek();
        app->peek->pastesPlainText.set(false);
        router->keyWindowChanged(true, testCase.seeded);
        main.runUntilIdle();
        EXPECT_EQ(router->heldModifiers(), testCase.seeded) << "seeded with no gesture";
        EXPECT_FALSE(app->peek->pastesPlainText.get());
        for (std::size_t step = 0; step < testCase.changes.size(); ++step) {
            held(testCase.changes[step]);
            EXPECT_EQ(app->peek->pastesPlainText.get(), testCase.plainText[step]) << step;
        }
        held({});
    }
}

TEST_F(PanelKeyMonitorTest, PressesReachTheControllerDecodedAndOnlyConsumedOnesAreSwallowed)
{
    app->panel->queryText.set("");
    // Escape with nothing to peel still closes the panel: the controller consumes it.
    EXPECT_TRUE(router->keyPressed(ui::KeyPress{.key = ui::KeyPress::Key::escape}));
    EXPECT_TRUE(controller->lastKeyAt.has_value());
    // A letter is typed into the query field.
    EXPECT_FALSE(router->keyPressed(ui::KeyPress{.key = ui::KeyPress::Key::character, .character = "x", .text = "x"}));
}

} // namespace
} // namespace tavlo
