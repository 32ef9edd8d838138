// The sample capsule keeps its height while its text grows with the text scale; the pop-up menu's
// entries become separators, check marks and enabled items in order.
#include "TavloPanelUI/PopUpMenu.h"
#include "TavloPanelUI/Clips/SampleBadge.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Controls/QtMenu.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDesign/TavloEnvironment.h"
#include "UITestSupport/QtTestApplication.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Checks two small pieces without a panel around them. The badge is laid out in a bare view tree
// at two text scales and measured from the dump, while the menu entries are turned into a real Qt
// menu whose actions are inspected and triggered.
TEST(SampleBadgeTest, TheCapsuleStaysFourteenPointsHighWhileTheTextGrows)
{
    static const ui::FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    // Starts at 0 and then holds the previous width, so the medium badge must have some width and
    // the largest must be wider still.
    double smallWidth = 0;
    for (const TavloTextScale scale : {TavloTextScale::medium, TavloTextScale::largest}) {
        // The fixed size makes the badge keep its own measure instead of stretching to the 300 ×
        // 300 it is offered.
        ui::ViewTree tree(ui::View(SampleBadge{}).testTag("badge").modifier(tavloTextScale(scale)).fixedSize(), executor, measurer);
        tree.layout({300, 300});
        const ui::Rect frame = tree.dump().find("badge").frame;
        EXPECT_EQ(frame.height(), SampleBadge::height);
        EXPECT_GT(frame.width(), smallWidth);
        smallWidth = frame.width();
        EXPECT_TRUE(tree.accessibility().children.empty()) << "hidden from screen readers";
    }
}

TEST(PopUpMenuTest, AbsentEntriesAreSeparatorsAndEveryEntryIsEnabled)
{
    // Qt needs an application object before any widget, the menu included, is created.
    testing::ensureQtApplication();
    int chosen = 0;
    const std::vector<std::optional<PopUpMenu::Item>> entries{
        std::nullopt,
        PopUpMenu::Item{.title = "Original", .isChecked = true, .action = [&] { chosen = 1; }},
        PopUpMenu::Item{.title = "Plain Text", .isChecked = false, .action = [&] { chosen = 2; }},
        std::nullopt,
    };
    QMenu menu;
    ui::addMenuItems(menu, PopUpMenu::menuItems(entries));
    const QList<QAction*> actions = menu.actions();
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[1]->text(), "Original");
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_FALSE(actions[2]->isChecked());
    EXPECT_TRUE(actions[1]->isEnabled() && actions[2]->isEnabled());
    // Triggering the second item must run its own action: 2, not 1 or the initial 0.
    actions[2]->trigger();
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(PopUpMenu::menuItems({}).empty());
}

} // namespace
} // namespace tavlo
