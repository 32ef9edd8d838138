/*
 * Draws a ComboKeycap in a ViewTree and reads back the text on its display list, while a closed
 * gate holds back the text that the displayString action returns. Work on the ManualExecutor
 * advances only in runUntilIdle, so a step runs the executor and lays the tree out again before
 * reading. That makes the states in between visible: the fixed text first, then the previous text
 * while a new one is on its way.
 */
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewTree.h"
#include "TavloSettingsUI/ComboKeycap.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsEnvironment.h"
#include "TestSupport/Gate.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

std::string shownText(const ui::ViewTree& tree)
{
    // Held in a local so the item pointers the loop walks have a living list behind them.
    const ui::DisplayList list = tree.displayList();
    std::string text;
    for (const ui::TextItem* item : list.all<ui::TextItem>())
        text += item->text;
    return text;
}

TEST(ComboKeycap, ShowsTheFixedTextThenTheLayoutsOnceItArrives)
{
    testing::Gate gate;
    gate.close();
    std::vector<KeyCombo> asked;
    SettingsActions actions;
    actions.displayString = [&](KeyCombo combo) -> Task<std::string> {
        // Recorded before the wait, so asked counts requests that have no answer yet.
        asked.push_back(combo);
        co_await gate.pass();
        co_return combo.keyCode == 9 ? "Ctrl+Shift+Ü" : "Ctrl+Shift+Ö";
    };
    const auto settings = std::make_shared<SettingsContext>(nullptr, actions);

    ManualExecutor executor;
    const ui::FixedAdvanceMeasurer measurer;
    const KeyCombo pasteCombo{9, KeyCombo::Modifiers{KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift}};
    ui::ViewTree tree(ui::View(ComboKeycap{pasteCombo}), executor, measurer,
                      ui::EnvironmentValues().with(env::settingsContext, settings).with(ui::env::locale, Locale("en_US")));
    tree.layout({300, 40});
    EXPECT_EQ(shownText(tree), "Ctrl+Shift+V");
    executor.runUntilIdle();
    tree.layout({300, 40});
    EXPECT_EQ(shownText(tree), "Ctrl+Shift+V") << "kept while the layout's text is on its way";
    ASSERT_EQ(asked.size(), 1u);

    gate.passOne();
    executor.runUntilIdle();
    tree.layout({300, 40});
    EXPECT_EQ(shownText(tree), "Ctrl+Shift+Ü");

    // Another combination keeps the old text until its own arrives.
    tree.setRoot(ui::View(ComboKeycap{KeyCombo{31, pasteCombo.modifiers}}));
    // Key code 31 takes the lambda's other branch, so the second pass through the gate yields the
    // Ö text.
    executor.runUntilIdle();
    tree.layout({300, 40});
    EXPECT_EQ(shownText(tree), "Ctrl+Shift+Ü");
    gate.passOne();
    executor.runUntilIdle();
    tree.layout({300, 40});
    EXPECT_EQ(shownText(tree), "Ctrl+Shift+Ö");
}

} // namespace
} // namespace tavlo::settingsui
