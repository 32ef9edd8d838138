// The cheatsheet window offscreen: one window however often it is shown, a fresh one with an empty
// filter after a close, the filter narrowing the rows, the groups split into two columns, the
// minimum size, and what the layout and accessibility trees show.
#include "TavloPanelUI/Overlays/CheatsheetWindow.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/ViewWindow.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloSettings/Preferences.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Runs the cheatsheet window over a real panel controller and reads it through the layout dump,
// the accessibility text and Qt's list of top-level windows. The fixture makes the controller;
// show() opens the window and settles it, after which dump() and filterField() may be used, as
// both go through the open window's pointer. Work is split between the test's executor and Qt's
// event loop, so a change shows only after settle() has run both. The two free functions walk a
// dump depth first, one counting tagged nodes, the other gathering texts.
std::size_t childrenTagged(const ui::LayoutDump::Node& node, std::string_view tag)
{
    std::size_t count = node.testTag == tag ? 1 : 0;
    // A tagged node is not searched further, so tags nested in it add nothing: the count is of the
    // outermost ones.
    if (count)
        return count;
    for (const ui::LayoutDump::Node& child : node.children)
        count += childrenTagged(child, tag);
    return count;
}

// The texts drawn: a line's arrangement that was not chosen is placed with no size.
std::vector<std::string> drawnTexts(const ui::LayoutDump::Node& node)
{
    std::vector<std::string> texts;
    // A node without an area hides its whole subtree, even children that have a size of their own.
    if (node.frame.width() <= 0 || node.frame.height() <= 0)
        return texts;
    if (node.text)
        texts.push_back(node.text->text);
    for (const ui::LayoutDump::Node& child : node.children)
        std::ranges::move(drawnTexts(child), std::back_inserter(texts));
    return texts;
}

class CheatsheetWindowTest : public testing::PanelControllerTest {
protected:
    CheatsheetWindowTest()
    {
        // The application must exist before any widget does, and the test opens its window through
        // this controller.
        testing::ensureQtApplication();
        controller = make();
    }
    ~CheatsheetWindowTest() override
    {
        // Closing before the settle lets the work the close leaves behind run while the fixture's
        // members are still alive.
        if (controller)
            controller->cheatsheetWindow->windowWillClose();
        settle();
    }

    void settle()
    {
        // Either queue can post to the other, so one pass is not enough; a fixed number of rounds
        // also ends when something keeps posting.
        for (int round = 0; round < 6; ++round) {
            main.runUntilIdle();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    CheatsheetWindow& sheet() { return *controller->cheatsheetWindow; }

    void show()
    {
        sheet().show(*controller);
        settle();
    }

    ui::LayoutDump dump()
    {
        settle();
        sheet().window()->widget().layoutIfNeeded();
        return sheet().window()->tree().dump();
    }

    // The identifier is the one preview windows carry too, so this would count those as well.
    // Hidden widgets are left out, since a closed window may still be listed.
    std::vector<QWidget*> cheatsheetWindows()
    {
        std::vector<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == AppShell::previewWindowIdentifier && widget->isVisible())
                windows.push_back(widget);
        return windows;
    }

    QLineEdit& filterField() { return *sheet().window()->widget().findChild<QLineEdit*>(); }

    // Groups in the first and the second column.
    std::pair<std::size_t, std::size_t> columnSplit()
    {
        // Both counts come from one dump, so they describe the same layout.
        const ui::LayoutDump layout = dump();
        return {childrenTagged(layout.find("cheatsheet.column.first"), "cheatsheet.group"),
                childrenTagged(layout.find("cheatsheet.column.second"), "cheatsheet.group")};
    }
};

TEST_F(CheatsheetWindowTest, ShowingTwiceKeepsOneWindowAndAClosedOneComesBackFresh)
{
    show();
    ui::ViewWindow* first = sheet().window();
    ASSERT_NE(first, nullptr);
    QTest::keyClicks(&filterField(), "paste");
    settle();
    // Showing again with text in the filter tells a kept window from a rebuilt one: a rebuilt one
    // would have lost "paste".
    show();
    EXPECT_EQ(sheet().window(), first);
    ASSERT_EQ(cheatsheetWindows().size(), 1U);
    EXPECT_EQ(cheatsheetWindows().front()->windowTitle(), "Keyboard Shortcuts");
    EXPECT_EQ(filterField().text(), "paste");
    EXPECT_EQ(first->contentSize().width, 720);
    EXPECT_EQ(first->contentSize().height, 600);

    first->close();
    settle();
    EXPECT_EQ(sheet().window(), nullptr);
    EXPECT_TRUE(cheatsheetWindows().empty());
    show();
    ASSERT_NE(sheet().window(), nullptr);
    EXPECT_EQ(filterField().text(), "");
    EXPECT_EQ(cheatsheetWindows().size(), 1U);
}

TEST_F(CheatsheetWindowTest, TheFilterNarrowsTheRowsAndTheGroupsSplitIntoTwoColumns)
{
    HotkeyBindings itemBindings;
    itemBindings[HotkeyAction::runTransform(TransformID{"uppercase"})] = KeyCombo{18, KeyCombo::Modifiers::control};
    app->profiles->hotkeyBindings.set(itemBindings);
    show();
    // Seven groups split as 4 and 3, and the five left below as 3 and 2: with an odd count the
    // first column takes the extra one.
    EXPECT_EQ(columnSplit(), std::make_pair(std::size_t{4}, std::size_t{3}));

    // The window stays open while both sets of bindings are emptied, so the smaller split also
    // shows that it follows them without another show().
    app->profiles->hotkeyBindings.set({});
    app->preferences->globalHotkeys.set({});
    EXPECT_EQ(columnSplit(), std::make_pair(std::size_t{3}, std::size_t{2}));

    QTest::keyClicks(&filterField(), "F6");
    EXPECT_EQ(columnSplit(), std::make_pair(std::size_t{1}, std::size_t{0}));
    std::vector<std::string> texts = drawnTexts(dump().find("cheatsheet.column.first"));
    // Half the window's width has no room for the title beside four keycaps: the keys go under it,
    // the whole title kept, each pair said as a pair and the two pairs as alternatives.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Panel and app", "Next / previous region", "Ctrl+Tab", "/", "Ctrl+Shift+Tab", "or", "F6", "/",
                                        "Shift+F6"}));
}

TEST_F(CheatsheetWindowTest, EachLineIsReadAsItsTitleAndKeys)
{
    show();
    // The filter is given keys, not a title: "Actions" does not contain "Ctrl+K", yet its line has
    // to stay.
    QTest::keyClicks(&filterField(), "Ctrl+K");
    settle();
    const ui::AccessibilityElement& tree = sheet().window()->widget().accessibilityTree();
    const std::string text = tree.text();
    SCOPED_TRACE(text);
    EXPECT_EQ(filterField().placeholderText(), "Search shortcuts");
    EXPECT_NE(text.find("\"Actions, Ctrl+K\""), std::string::npos);
    EXPECT_NE(text.find("heading \"Clip actions\""), std::string::npos);
}

TEST_F(CheatsheetWindowTest, TheWindowIsNeverSmallerThanItsMinimum)
{
    show();
    // Both sides are below the minimum, so each is raised on its own: 200 to 480 and 100 to 320.
    sheet().window()->resize({200, 100});
    settle();
    EXPECT_EQ(sheet().window()->contentSize().width, 480);
    EXPECT_EQ(sheet().window()->contentSize().height, 320);
}

} // namespace
} // namespace tavlo
