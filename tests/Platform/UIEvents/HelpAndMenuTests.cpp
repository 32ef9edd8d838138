// Tooltips of the view under the pointer, and menus built from entries: their order, titles,
// check marks, separators and submenus, and each chosen entry running its action once.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/QtMenu.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// Checks tooltips and menus by sending Qt the events a resting pointer or a secondary click would
// cause, and by triggering menu actions directly. The views are rows of 40 × 40 blocks, so an
// event's x picks the block: 20 is the first, 60 the second, 100 the third. Actions write into
// counters and lists local to each test, which must outlive the menu or view that refers to them.
// Shown context menus block the sending call, so the choice has to be queued beforehand.
View block()
{
    return Rectangle().fill(Color{0.5, 0.5, 0.5, 1}).frame(FixedFrame{40, 40});
}

// Sends a tool-tip event at the point, as Qt does when the pointer rests; whether it was taken.
bool askForTooltip(WidgetHarness& harness, QPoint point)
{
    // Qt wants the point twice: in the widget's coordinates to find the view, and in global ones
    // to place the tooltip on the screen.
    QHelpEvent event(QEvent::ToolTip, point, harness.widget().mapToGlobal(point));
    QApplication::sendEvent(&harness.widget(), &event);
    // Qt events start out accepted, so false here means that the widget explicitly ignored the
    // event.
    return event.isAccepted();
}

TEST(HelpTest, ATooltipEventOverAViewWithHelpShowsTheInnermostText)
{
    // The outer help covers both blocks and the first block has its own as well. At x = 20 both
    // apply and the inner one wins; at x = 60 only the outer one is left.
    View view = HStack({.spacing = 0}, {block().help("Remove"), block()}).help("Not Type: Image");
    WidgetHarness harness(HStack({.spacing = 0}, {view, block()}), {120, 40});
    ASSERT_TRUE(askForTooltip(harness, {20, 20}));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Remove");
    ASSERT_TRUE(askForTooltip(harness, {60, 20}));
    EXPECT_EQ(QToolTip::text().toStdString(), "Not Type: Image");
    EXPECT_FALSE(askForTooltip(harness, {100, 20})) << "no view there has help";
}

TEST(MenuTest, ABuiltMenuHoldsItsEntriesInOrderAndRunsAChosenOneOnce)
{
    int originals = 0;
    int nested = 0;
    // Separators are entries like any other and count in the indexes used below: 1 is "Original",
    // 2 "Plain Text" and 5 "Pinboards".
    std::vector<MenuItem> items{
        MenuItem::separator(),
        {.title = "Original", .isChecked = true, .action = [&] { ++originals; }},
        {.title = "Plain Text", .action = [] {}},
        MenuItem::separator(),
        {.title = "Rock & Roll", .isEnabled = false, .action = [] {}},
        {.title = "Pinboards", .submenu = {{.title = "Work", .action = [&] { ++nested; }}}},
        MenuItem::separator(),
    };
    QMenu menu;
    addMenuItems(menu, items);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 7);
    // iconText drops the mnemonic marks from an action's text. Qt reads a single "&" as such a
    // mark, so "Rock & Roll" reads back whole only if its ampersand was doubled when the menu was
    // built.
    std::vector<std::string> shown;
    for (const QAction* action : actions)
        shown.push_back(action->isSeparator()
                            ? "—"
                            : action->iconText().toStdString() + (action->isChecked() ? " ✓" : "") + (action->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(shown, (std::vector<std::string>{"—", "Original ✓", "Plain Text", "—", "Rock & Roll (off)", "Pinboards", "—"}));
    EXPECT_FALSE(actions[2]->isCheckable()) << "an unchecked entry draws no empty check box";

    actions[1]->trigger();
    EXPECT_EQ(originals, 1);
    // The submenu hangs on its parent's action. It is checked first because the next line goes
    // through that pointer to trigger "Work".
    ASSERT_NE(actions[5]->menu(), nullptr);
    actions[5]->menu()->actions().front()->trigger();
    EXPECT_EQ(nested, 1);
}

TEST(MenuTest, ASecondaryClickShowsTheContextMenuOfTheViewUnderThePointer)
{
    std::vector<std::string> chosen;
    // The title is captured by value because the action runs long after entry has returned; chosen
    // is captured by reference so that the choice reaches the test.
    auto entry = [&](std::string title) { return MenuItem{.title = title, .action = [&chosen, title] { chosen.push_back(title); }}; };
    View view = HStack({.spacing = 0},
                       {block().contextMenu([&] {
                            return std::vector<MenuItem>{entry("Pin"), entry("Delete")};
                        }),
                        block()});
    WidgetHarness harness(view, {80, 40});
    // The menu runs its own event loop: choose the second entry once it is up.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->actions().at(1)->trigger();
        // Triggering an action from code does not close the menu. Without this call its event loop
        // would go on and the sendEvent below would not return.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), harness.widget().mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&harness.widget(), &event);
    EXPECT_EQ(chosen, std::vector<std::string>{"Delete"});

    // x = 60 is over the second block, which has no menu. Nothing is queued to close one this
    // time, so a menu opening here would hang the test.
    QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(60, 20), harness.widget().mapToGlobal(QPoint(60, 20)));
    QApplication::sendEvent(&harness.widget(), &elsewhere);
    EXPECT_FALSE(elsewhere.isAccepted()) << "no view there has a menu";
}

} // namespace
} // namespace tavlo::ui
