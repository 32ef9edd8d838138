// A scope tab under real Qt events on an offscreen view widget (a click selects its scope; Alt+Left
// and Alt+Right move the focused pinboard tab within its group, mirrored right to left; the
// popovers of the pinboard editors open below their tab or the add button, and a click outside or
// Esc clears the editors), the refusal label hanging under the refusing tab only, and the
// capsule's fill and border in every state.
#include "TavloPanelUI/Scope/ScopeBar.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Scope/ScopeBarTab.h"
#include "TavloPanelUI/Scope/ScopeDragState.h"
#include "TavloPanelUI/Scope/ScopeTabButtonStyle.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "TavloPanelUI/ScopeBoards.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::board;

// Drives the scope bar through real clicks and keys, then reads the outcome from the panel scope,
// the pinboard order, the editors' state and the popover windows. The fixture fills the bar with
// three manual pinboards and one smart one; tests address tabs by their index in the bar. Tests
// that host the whole bar must call finishCountLoads before their harness goes away. The refusal
// label is checked in a plain view tree, and the capsule's colours directly on the style.
class ScopeBarTabTest : public testing::PanelControllerTest {
protected:
    ScopeBarTabTest()
    {
        controller = make();
        // A, B and C are manual and S is smart. Three fixed tabs precede them in the bar, so A, B,
        // C and S sit at indices 3, 4, 5 and 6.
        app->organization->pinboards.set({board(1, "A", 1), board(2, "B", 2), board(3, "C", 3), board(4, "S", 4, true)});
        main.runUntilIdle();
    }

    // Reads the order from the model through the same item list that places pinboards among the
    // scopes, skipping items without a board.
    std::vector<std::string> order() const
    {
        std::vector<std::string> names;
        for (const ScopeItem& item : ScopeItem::items(app->organization->pinboards.get())) {
            if (item.board)
                names.push_back(item.board->name);
        }
        return names;
    }

    // The centre of the tab at `index` of the bar.
    static ui::Point centreOfTab(testing::WidgetHarness& harness, std::size_t index)
    {
        std::vector<ui::Rect> frames;
        // A named std::function, because the walk has to call itself. Visiting a node before its
        // children collects the tabs in the order of the tree.
        const std::function<void(const ui::LayoutDump::Node&)> walk = [&](const ui::LayoutDump::Node& node) {
            if (node.testTag == "scope.tab")
                frames.push_back(node.frame);
            for (const ui::LayoutDump::Node& child : node.children)
                walk(child);
        };
        // The dump is kept in a variable so that the nodes being walked stay alive.
        const ui::LayoutDump dump = harness.dump();
        walk(dump.root());
        // An index beyond the last tab throws here instead of yielding a wrong point to click.
        const ui::Rect& frame = frames.at(index);
        return {frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2};
    }

    // Takes the bar away and lets its cancelled count loads end while the widget's executor lives.
    void finishCountLoads(testing::WidgetHarness& harness)
    {
        // An empty root removes the bar, which cancels its loads; the rounds below give them time
        // to wind down.
        harness.widget().tree().setRoot(ui::View());
        for (int round = 0; round < 3; ++round) {
            // Three rounds move time on by 450 ms in all. Each then runs the widget's work and the
            // main executor's, since one may wake the other.
            advance(Duration::milliseconds(150));
            harness.settle();
            main.runUntilIdle();
        }
    }

    // Tabs to the tab at `index` (a click leaves the keyboard where it was) of a bar laid out in
    // `direction` on its own, then presses Alt with the arrow; answers the pinboard order.
    std::vector<std::string> altArrow(std::size_t index, Qt::Key arrow, ui::LayoutDirection direction = ui::LayoutDirection::leftToRight)
    {
        // The widget is new on each call but the pinboards are not, so successive calls build on
        // the order the previous one left.
        testing::WidgetHarness harness(
            ui::View(ScopeBar{controller, PanelLayout::palette, false}), {900, 40},
            ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")).with(ui::env::layoutDirection, direction));
        // The first Tab key lands on tab 0, so reaching index 4 takes five presses.
        for (std::size_t step = 0; step <= index; ++step)
            QTest::keyClick(&harness.widget(), Qt::Key_Tab);
        harness.settle();
        QTest::keyClick(&harness.widget(), arrow, Qt::AltModifier);
        harness.settle();
        main.runUntilIdle();
        // Has to happen before the return, which destroys the harness and its executor.
        finishCountLoads(harness);
        return order();
    }
};

// The query field keeps the keyboard while the user browses: what they type after a click on a tab
// still searches.
TEST_F(ScopeBarTabTest, AClickSelectsTheTabsScopeAndLeavesTheKeyboardInTheField)
{
    std::string query;
    // The bar shares the widget with a text field that asks for the keyboard at once, as the
    // panel's query field would.
    testing::WidgetHarness harness(
        ui::VStack(
            {ui::View(ScopeBar{controller, PanelLayout::palette, false}),
             ui::TextField({.text = {[&] { return query; }, [&](std::string typed) { query = std::move(typed); }}, .focusRequest = 1})}),
        {900, 80}, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
    harness.settle();
    auto* field = harness.widget().findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // A precondition: without focus in the field beforehand, the typing below would prove nothing
    // about the clicks.
    ASSERT_TRUE(field->hasFocus());
    harness.click(centreOfTab(harness, 1));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinned());
    // Index 6 is the smart pinboard: three fixed tabs, then A, B and C.
    harness.click(centreOfTab(harness, 6));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinboard(board(4, "S", 4, true).id));
    // The keys go to whichever widget has the focus now, so a click that had taken it would leave
    // the query empty.
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    harness.settle();
    EXPECT_EQ(query, "ab");
    finishCountLoads(harness);
}

// The open popover's window and what its content shows; none when no popover is open.
struct OpenPopover {
    // A borrowed pointer, of use only while that window exists; the content is a text copy taken
    // at the moment of the search.
    QWidget* window;
    QRect geometry;
    std::string content;
};

// A popover is a window of its own and not part of the harness widget, so it is searched for among
// the application's top-level widgets. Hidden windows are skipped, as a closed popover may still
// exist.
std::optional<OpenPopover> openPopover()
{
    QWidget* popup = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "popover" && window->isVisible())
            popup = window;
    }
    if (popup == nullptr)
        return std::nullopt;
    // A missing child and one of another type both end up as null here, and both count as no
    // popover.
    auto* content = dynamic_cast<ui::ViewWidget*>(popup->findChild<QWidget*>("popover.content"));
    if (content == nullptr)
        return std::nullopt;
    // The dump reads the last layout, so pending layout is done first.
    content->layoutIfNeeded();
    return OpenPopover{popup, popup->geometry(), content->tree().dump().text()};
}

TEST_F(ScopeBarTabTest, AnEditedPinboardsPopoverOpensBelowItsTabAndClosingItClearsBothEditors)
{
    testing::WidgetHarness harness(ui::View(ScopeBar{controller, PanelLayout::palette, false}), {900, 40},
                                   ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
    OrganizationUIState& state = *controller->organization;
    const Pinboard b = board(2, "B", 2);
    // Index 4 is B, the pinboard edited below.
    const ui::Point tab = centreOfTab(harness, 4);
    // Both editors are set for the same tab, although one popover can show just one of them.
    state.pinboardEditor.set(b);
    state.shortcutEditor.set(b.id);
    harness.settle();
    std::optional<OpenPopover> popover = openPopover();
    ASSERT_TRUE(popover);
    EXPECT_NE(popover->content.find("[shortcutPopover]"), std::string::npos) << "the shortcut recorder wins:\n" << popover->content;
    // The popover's geometry is in screen coordinates, so the tab's centre is converted before
    // comparing. Dropping fractions can shift it slightly, hence the tolerance of 2.
    const QPoint tabOnScreen = harness.widget().mapToGlobal(QPoint(static_cast<int>(tab.x), static_cast<int>(tab.y)));
    EXPECT_NEAR(popover->geometry.center().x(), tabOnScreen.x(), 2) << "centred under the tab";
    EXPECT_GE(popover->geometry.top(), tabOnScreen.y()) << "below it";

    // Below the bar, on nothing that acts.
    QTest::mouseClick(harness.widget().windowHandle(), Qt::LeftButton, {}, QPoint(700, 37));
    harness.settle();
    EXPECT_FALSE(openPopover());
    // Both states must be cleared, not just that of the editor on show; otherwise the pinboard
    // editor would appear as soon as the shortcut recorder closed.
    EXPECT_FALSE(state.pinboardEditor.get().has_value());
    EXPECT_FALSE(state.shortcutEditor.get().has_value());

    state.pinboardEditor.set(b);
    harness.settle();
    // Looked up afresh, so that the Esc key below goes to the window open now.
    popover = openPopover();
    ASSERT_TRUE(popover) << "opened again by the state";
    EXPECT_NE(popover->content.find("\"Edit Pinboard\""), std::string::npos) << popover->content;
    // Sent to the popover's own window, since that is where the keyboard is while it is open.
    QTest::keyClick(popover->window, Qt::Key_Escape);
    harness.settle();
    EXPECT_FALSE(openPopover());
    EXPECT_FALSE(state.pinboardEditor.get().has_value());
    finishCountLoads(harness);
}

TEST_F(ScopeBarTabTest, TheAddButtonPresentsOnlyTheEditorOfANewPinboard)
{
    testing::WidgetHarness harness(ui::View(ScopeBar{controller, PanelLayout::palette, false}), {900, 40},
                                   ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
    OrganizationUIState& state = *controller->organization;
    // A new pinboard has no tab to hang from, so the add button presents its editor. The clip is
    // the one it is to be created with.
    state.pinboardEditor.set(OrganizationUIState::NewPinboard{{testing::clip(7)}});
    harness.settle();
    const std::optional<OpenPopover> popover = openPopover();
    ASSERT_TRUE(popover);
    EXPECT_NE(popover->content.find("\"New Pinboard\""), std::string::npos) << popover->content;
    // The button lies beyond the screen's edge here: the popover stays on the screen, below it.
    const ui::Rect add = harness.dump().find("scope.add").frame;
    // The button's lower edge is cut to whole pixels, so one pixel of slack is allowed.
    EXPECT_GE(popover->geometry.top(), harness.widget().mapToGlobal(QPoint(0, static_cast<int>(add.maxY()))).y() - 1);
    EXPECT_LE(popover->geometry.right(), QGuiApplication::primaryScreen()->availableGeometry().right());
    QTest::keyClick(popover->window, Qt::Key_Escape);
    harness.settle();
    EXPECT_FALSE(openPopover());
    EXPECT_FALSE(state.pinboardEditor.get().has_value());
    finishCountLoads(harness);
}

TEST_F(ScopeBarTabTest, AltArrowsMoveTheFocusedPinboardWithinItsGroup)
{
    // Index 4 is B, which changes places with C: A, B, C becomes A, C, B.
    EXPECT_EQ(altArrow(4, Qt::Key_Right), (std::vector<std::string>{"A", "C", "B", "S"})) << "B of A, B, C";
    EXPECT_EQ(altArrow(3, Qt::Key_Left), (std::vector<std::string>{"A", "C", "B", "S"})) << "the first stays";
    // After the first move B stands at index 5. Its right neighbour is the smart S, so it stays
    // where it is.
    EXPECT_EQ(altArrow(5, Qt::Key_Right), (std::vector<std::string>{"A", "C", "B", "S"})) << "the last manual one never joins the smart";
    EXPECT_EQ(altArrow(0, Qt::Key_Right), (std::vector<std::string>{"A", "C", "B", "S"})) << "History has no pinboard to move";

    // The bar alone, with no panel around it to tell the controller its direction: the tab reads
    // its own.
    EXPECT_EQ(altArrow(5, Qt::Key_Right, ui::LayoutDirection::rightToLeft), (std::vector<std::string>{"A", "B", "C", "S"}))
        << "right to left, Alt+Right moves B one place earlier, to its right on screen";
}

TEST_F(ScopeBarTabTest, TheRefusalLabelHangsUnderTheRefusingTabOnly)
{
    // No widget or window is needed here: the tree is laid out by hand on the fixture's main
    // executor, with text measured by fixed advances.
    const ui::FixedAdvanceMeasurer measurer;
    // Both tabs share one drag state, so the label must depend on which scope it names and not
    // merely on a refusal being under way.
    const auto drag = std::make_shared<ScopeDragState>();
    const Pinboard smart = board(4, "S", 4, true);
    const auto tab = [&](ScopeItem item) { return ui::View(ScopeBarTab{.controller = controller, .item = std::move(item), .drag = drag}); };
    ui::ViewTree tree(ui::HStack(ui::HStackLayout{.spacing = 4},
                                 {tab(ScopeItem::of(board(1, "A", 1))).testTag("first"), tab(ScopeItem::of(smart)).testTag("second")}),
                      main, measurer, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
    tree.layout({600, 40});
    EXPECT_EQ(tree.dump().text().find("scope.tab.refusal"), std::string::npos);

    drag->refusing.set(PanelScope::pinboard(smart.id));
    // The change first has to reach the tabs through the executor, and the next layout then gives
    // the label its frame.
    main.runUntilIdle();
    tree.layout({600, 40});
    const ui::LayoutDump dump = tree.dump();
    const ui::Rect label = dump.find("scope.tab.refusal").frame;
    const ui::Rect refusing = dump.find("second").frame;
    // The label hangs below the tab's frame without enlarging it, so its position is measured from
    // the tab's bottom edge.
    EXPECT_EQ(label.maxY(), refusing.maxY() + ScopeBarTab::refusalLabelDrop) << "its bottom 16 points under the tab's";
    EXPECT_NEAR(label.minX() + label.width() / 2, refusing.minX() + refusing.width() / 2, 0.001) << "centred under it";
    EXPECT_NE(dump.text().find("\"Fills itself\""), std::string::npos);
    // The first and the last occurrence are the same, so the tag appears once although two tabs
    // are on show.
    EXPECT_EQ(dump.text().find("scope.tab.refusal"), dump.text().rfind("scope.tab.refusal")) << "one label";

    // Clearing the refusal must take the label away again.
    drag->refusing.set(std::nullopt);
    main.runUntilIdle();
    tree.layout({600, 40});
    EXPECT_EQ(tree.dump().text().find("scope.tab.refusal"), std::string::npos);
}

TEST(ScopeTabButtonStyleTest, FillAndBorderFollowTheFirstMatchingState)
{
    using Appearance = ScopeTab::Appearance;
    // The border is optional because most states draw none, which differs from drawing one in a
    // clear colour.
    struct Case {
        const char* name;
        Appearance appearance;
        bool hovered, pressed, reduceMotion;
        std::string fill;
        std::optional<std::string> border;
    };
    // At rest the fill is the well colour at zero opacity, not an absent fill.
    const std::string clear = TavloColor::surfaceWell().opacity(0).name;
    // Several cases set more than one state to fix their rank: active beats hovered, editing beats
    // active and pressed, and a drop target beats editing. Refusing leaves the fill alone and adds
    // a border only under reduced motion, where the tab cannot shake.
    const Case cases[] = {
        {"at rest", {}, false, false, false, clear, std::nullopt},
        {"hovered", {}, true, false, false, TavloColor::surfaceWell().name, std::nullopt},
        {"pressed", {}, false, true, false, TavloColor::surfaceWellStrong().name, std::nullopt},
        {"active", {.isActive = true}, true, false, false, TavloColor::surfaceWellStrong().name, std::nullopt},
        {"editing", {.isActive = true, .isEditing = true}, false, true, false, TavloColor::surfaceCard().name, TavloColor::accent().name},
        {"drop target over editing",
         {.isDropTarget = true, .isEditing = true},
         false,
         true,
         false,
         TavloColor::accentTintSelection().name,
         TavloColor::accent().name},
        {"refusing shakes instead", {.isRefusing = true}, false, false, false, clear, std::nullopt},
        {"refusing under reduce motion", {.isRefusing = true}, false, false, true, clear, TavloColor::statusProblem().name},
    };
    for (const Case& c : cases) {
        // Hover and reduced motion are fixed when the style is made, while pressed is passed with
        // each request for the fill and has no say in the border.
        const ScopeTabButtonStyle style(c.appearance, c.hovered, 28, c.reduceMotion);
        EXPECT_EQ(style.fill(c.pressed).name, c.fill) << c.name;
        const std::optional<TavloColorToken> border = style.border();
        // Colours are compared by token name, and an absent border has to match an absent
        // expectation.
        EXPECT_EQ(border ? std::optional(border->name) : std::nullopt, c.border) << c.name;
    }
}

} // namespace
} // namespace tavlo
