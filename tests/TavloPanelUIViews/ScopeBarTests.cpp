// The scope bar over the design-time model with a fake search for the counts: layout and
// accessibility dumps with the fixed-advance measurer (heights, dividers, hints on the first nine
// tabs, the middle-truncated title beside a whole count and keycap, the add and overflow
// buttons), the debounced count loads on the virtual clock, and scrolling a new scope's tab into
// sight.
#include "TavloPanelUI/Scope/ScopeBar.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/FakePagedSearch.h"
#include "DomainFakes/SampleSummaries.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Scope/ScopeAddButton.h"
#include "TavloPanelUI/Scope/ScopeBarTab.h"
#include "TavloPanelUI/Scope/ScopeDragState.h"
#include "TavloPanelUI/Scope/ScopeOverflowButton.h"

#include "TavloPanelUI/ScopeBoards.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using testing::board;

// Drives a real scope bar in an in-memory view tree, with a fake search supplying counts and a
// virtual clock supplying time. A test fills the model, calls show() to build and settle the tree,
// then reads layout or accessibility dumps. After a model change it calls settle(), or wait() when
// the debounced count load has to run. The tree, its width and the fake search are shared by the
// helpers, so show() must come before any helper that touches the tree. The tooltip and menu tests
// skip the tree and call the view structs directly.
class ScopeBarTest : public testing::PanelControllerTest {
protected:
    ScopeBarTest()
    {
        controller = make();
        // The model and the fixture share one fake, so a test can change its counts after the bar
        // is up and the next load sees them.
        app->organization->search = search;
    }

    void show(PanelLayout layout = PanelLayout::palette, bool hints = false, double width = 820)
    {
        width_ = width;
        // Emplacing discards any earlier tree, so a test may call show() repeatedly, and each call
        // is a first show with fresh view state.
        tree.emplace(ui::View(ScopeBar{controller, layout, hints}), main, measurer,
                     ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        settle();
    }

    // Dereferences the tree without a check, so it may run only after show().
    void settle()
    {
        // Running tasks can change the view and laying out can queue more tasks, so the two
        // alternate. The number of rounds is fixed; nothing checks that the queue is empty
        // afterwards.
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({width_, 40});
        }
    }

    // Advancing the clock makes delayed work due; settling then lets its result reach the layout
    // before the test reads it.
    void wait(Duration span)
    {
        advance(span);
        settle();
    }

    // Walks the tree depth first, parent before children, so the nodes come back in bar order and
    // front() and back() are the first and last tab. Nodes are returned by value because the dump
    // they come from is local.
    std::vector<ui::LayoutDump::Node> tagged(const std::string& tag) const
    {
        std::vector<ui::LayoutDump::Node> found;
        const std::function<void(const ui::LayoutDump::Node&)> walk = [&](const ui::LayoutDump::Node& node) {
            if (node.testTag == tag)
                found.push_back(node);
            for (const ui::LayoutDump::Node& child : node.children)
                walk(child);
        };
        const ui::LayoutDump dump = tree->dump();
        walk(dump.root());
        return found;
    }

    // The texts of the count labels, in bar order.
    std::vector<std::string> counts() const
    {
        // An empty result means no count label is drawn at all, which differs from a label reading
        // "0".
        std::vector<std::string> texts;
        for (const ui::LayoutDump::Node& node : tagged("scope.tab.count"))
            texts.push_back(textIn(node));
        return texts;
    }

    // Every text inside the node, in order (a count draws each digit apart, so it can roll).
    static std::string textIn(const ui::LayoutDump::Node& node)
    {
        // A node with its own text ends the descent; otherwise the children's texts are joined
        // without a separator, so "1", "2" gives "12".
        if (node.text)
            return node.text->text;
        std::string joined;
        for (const ui::LayoutDump::Node& child : node.children)
            joined += textIn(child);
        return joined;
    }

    std::shared_ptr<testing::FakePagedSearch> search = std::make_shared<testing::FakePagedSearch>();
    // Declared before the tree, so it is destroyed after the tree that was built with it.
    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
    // Remembered from show() so that each later settle() lays out at the same width.
    double width_ = 820;
};

TEST_F(ScopeBarTest, PaletteAndShelfHeightsOfTheBarTabsAndAddButton)
{
    app->organization->pinboards.set({board(1, "Ideas", 1)});
    struct Case {
        PanelLayout layout;
        double bar, tab, add;
    };
    for (const Case c : {Case{PanelLayout::palette, 32, 28, 28}, Case{PanelLayout::shelf, 30, 26, 26}}) {
        show(c.layout);
        const ui::LayoutDump dump = tree->dump();
        EXPECT_EQ(dump.find("scope.bar").frame.height(), c.bar);
        EXPECT_EQ(dump.find("scope.tab").frame.height(), c.tab);
        EXPECT_EQ(dump.find("scope.add").frame.size, (ui::Size{c.add, c.add}));
        EXPECT_EQ(dump.find("scope.overflow").frame.size, (ui::Size{28, 20})) << "20 points and 8 on the trailing edge";
    }
}

TEST_F(ScopeBarTest, DividersStandBetweenGroupsAndTakeFivePoints)
{
    // The name is printed by SCOPED_TRACE, so a failure tells which case it came from.
    struct Case {
        const char* name;
        std::vector<Pinboard> pinboards;
        std::size_t dividers;
    };
    const Case cases[] = {
        {"none without pinboards", {}, 0},
        {"manual only", {board(1, "A", 1), board(2, "B", 2)}, 1},
        {"smart only", {board(3, "S", 1, true)}, 1},
        {"both kinds", {board(1, "A", 1), board(3, "S", 0, true)}, 2},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        app->organization->pinboards.set(testCase.pinboards);
        show();
        const auto dividers = tagged("scope.divider");
        EXPECT_EQ(dividers.size(), testCase.dividers);
        for (const ui::LayoutDump::Node& divider : dividers)
            EXPECT_EQ(divider.frame.width(), 5);
    }
    // The items are History, Pinned, Snippets, A and S. The two dividers stand before index 3, the
    // first pinboard, and index 4, the first smart one; the first item never has one.
    const std::vector<ScopeItem> items = ScopeItem::items(std::vector<Pinboard>{board(1, "A", 1), board(3, "S", 0, true)});
    std::vector<bool> before;
    for (std::size_t index = 0; index < items.size(); ++index)
        before.push_back(ScopeBar::needsDivider(items, index));
    EXPECT_EQ(before, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(ScopeBarTest, OnlyTheFirstNineTabsShowTheirChordAndOnlyWhileHintsShow)
{
    std::vector<Pinboard> pinboards;
    // Eight pinboards after the three built-in scopes make eleven tabs, two more than can have a
    // chord.
    for (std::uint32_t number = 1; number <= 8; ++number)
        pinboards.push_back(board(number, "P" + std::to_string(number), number));
    app->organization->pinboards.set(pinboards);
    show(PanelLayout::palette, true, 4000);
    const auto keycaps = tagged("scope.tab.keycap");
    // An assertion rather than an expectation, because front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(keycaps.size(), 9u) << "11 tabs";
    EXPECT_EQ(textIn(keycaps.front()), "Super+Ctrl+1");
    EXPECT_EQ(textIn(keycaps.back()), "Super+Ctrl+9");
    show(PanelLayout::palette, false, 4000);
    EXPECT_TRUE(tagged("scope.tab.keycap").empty());
}

TEST_F(ScopeBarTest, ALongTitleIsCutInTheMiddleWhileCountAndKeycapStayWhole)
{
    const Pinboard long_ = board(1, "A pinboard with a remarkably long name indeed", 1);
    app->organization->pinboards.set({long_});
    // Expected below as "1,234", grouped by the en_US locale that show() sets.
    search->setCount(long_.id, 1234);
    show(PanelLayout::palette, true, 2000);
    // The count appears only after the debounce, and the title must be measured with it present.
    wait(Duration::milliseconds(150));
    const auto titles = tagged("scope.tab.title");
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles.back().frame.width(), 160);
    EXPECT_NE(tree->dump().text().find("truncated"), std::string::npos);
    const std::string title = textIn(titles.back());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // title begins with the words.
    EXPECT_EQ(title.rfind("A pinboard", 0), 0u) << title;
    EXPECT_NE(title.find("…"), std::string::npos) << title;
    EXPECT_EQ(counts(), std::vector<std::string>{"1,234"});
    EXPECT_EQ(textIn(tagged("scope.tab.keycap").back()), "Super+Ctrl+4");
}

TEST_F(ScopeBarTest, CountsLoadOnce150MillisecondsAfterTheLastChange)
{
    const Pinboard ideas = board(1, "Ideas", 1), work = board(2, "Work", 2);
    app->organization->pinboards.set({ideas, work});
    // Zero is a known count and must be drawn as "0", unlike a missing one.
    search->setCount(ideas.id, 0);
    search->setCount(work.id, 12);
    show();
    EXPECT_TRUE(counts().empty()) << "none before the first load";
    // One millisecond short of the debounce, so the next single millisecond proves the exact
    // delay.
    wait(Duration::milliseconds(149));
    EXPECT_TRUE(counts().empty());
    wait(Duration::milliseconds(1));
    EXPECT_EQ(counts(), (std::vector<std::string>{"0", "12"}));

    // A failing count keeps the one shown; a burst of revisions loads once, after the last.
    search->setCount(ideas.id, std::nullopt);
    search->setCount(work.id, 13);
    // The settle that follows lets the bar notice this revision and start its wait before the next
    // one arrives.
    app->organization->countsRevision.set(1);
    settle();
    wait(Duration::milliseconds(100));
    app->organization->countsRevision.set(2);
    settle();
    // Now 200 ms after the first revision but 100 ms after the second. A load timed from the first
    // would have run at 150 ms; the restarted one is due at 250 ms.
    wait(Duration::milliseconds(100));
    EXPECT_EQ(counts(), (std::vector<std::string>{"0", "12"})) << "the first load was cancelled in its debounce";
    wait(Duration::milliseconds(50));
    EXPECT_EQ(counts(), (std::vector<std::string>{"0", "13"}));

    // A rename reloads; a deleted pinboard's count is gone.
    Pinboard renamed = work;
    renamed.name = "Work things";
    search->setCount(work.id, 20);
    // One update both renames Work, which keeps its id, and drops Ideas, so a single label is
    // left.
    app->organization->pinboards.set({renamed});
    settle();
    wait(Duration::milliseconds(150));
    EXPECT_EQ(counts(), std::vector<std::string>{"20"});
}

TEST_F(ScopeBarTest, ANewScopesTabScrollsIntoSightButNotOnFirstShow)
{
    std::vector<Pinboard> pinboards;
    for (std::uint32_t number = 1; number <= 12; ++number)
        pinboards.push_back(board(number, "Pinboard " + std::to_string(number), number));
    app->organization->pinboards.set(pinboards);
    // Chosen before the bar exists, so that the first show has an off-screen current scope and
    // could wrongly scroll to it.
    panel().setPanelScope(PanelScope::pinboard(pinboards.back().id));
    show(PanelLayout::palette, false, 400);
    // The strip ends before the two 28-point buttons and 8 further points: a bar ending at 400
    // gives 336.
    const double stripEnd = tree->dump().find("scope.bar").frame.maxX() - 28 - 28 - 8;
    // Takes a new dump on each call, since a stored frame would not follow the scrolling.
    auto lastTab = [&] { return tagged("scope.tab").back().frame; };
    EXPECT_GT(lastTab().minX(), 400) << "first show starts at the leading end";

    // The last pinboard is already current, so the scope has to leave and return to produce a
    // change the bar can react to.
    panel().setPanelScope(PanelScope::history());
    settle();
    panel().setPanelScope(PanelScope::pinboard(pinboards.back().id));
    settle();
    EXPECT_LE(lastTab().maxX(), stripEnd + 0.001) << "the last tab whole inside the strip";
    // The 12-point inset plus one point of slack.
    EXPECT_GT(lastTab().maxX(), stripEnd - 13) << "no further than needed (the strip's 12-point inset)";
}

TEST_F(ScopeBarTest, ScreenReadersHearLabelsPlacesCountsAndActions)
{
    const Pinboard ideas = board(1, "Ideas", 1), recent = board(2, "Recent", 2, true);
    app->organization->pinboards.set({ideas, recent});
    search->setCount(ideas.id, 12);
    // No count is available for this one, so its value later holds the place alone.
    search->setCount(recent.id, std::nullopt);
    show(PanelLayout::palette, true);
    wait(Duration::milliseconds(150));
    // The pointers found below refer into this element, so it must outlive them.
    const ui::AccessibilityElement root = tree->accessibility();

    const ui::AccessibilityElement* bar = root.find("Scopes");
    ASSERT_NE(bar, nullptr);
    // The tabs are the items of a list of their own, the current scope its selected item; the
    // buttons beside the strip are not counted among them.
    const auto tabs = std::ranges::find(bar->children, ui::AccessibilityRole::list, &ui::AccessibilityElement::role);
    ASSERT_NE(tabs, bar->children.end()) << root.text();
    EXPECT_EQ(tabs->children.size(), 5u) << root.text();
    for (const ui::AccessibilityElement& tab : tabs->children)
        EXPECT_EQ(tab.role, ui::AccessibilityRole::listItem) << tab.label;
    const ui::AccessibilityElement* history = bar->find("History");
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->value, "1 of 5");
    EXPECT_TRUE(history->traits.contains(ui::AccessibilityTraits::selected));
    EXPECT_EQ(history->hint, "");
    EXPECT_EQ(history->actionNames(), std::vector<std::string>{"press"});
    EXPECT_TRUE(history->children.empty()) << "icon and keycap are not read";

    // From here on the name hides the board() helper within this test.
    const ui::AccessibilityElement* board = bar->find("Ideas, pinboard");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->value, "4 of 5, 12 clips");
    EXPECT_FALSE(board->traits.contains(ui::AccessibilityTraits::selected));
    EXPECT_EQ(board->hint, "Alt+Left Arrow or Alt+Right Arrow moves this pinboard.");
    EXPECT_EQ(board->actionNames(),
              (std::vector<std::string>{"press", "Move Left", "Move Right", "Rename…", "Assign Shortcut…", "Delete Pinboard…"}));

    const ui::AccessibilityElement* smart = bar->find("Recent, smart pinboard");
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->value, "5 of 5") << "no count known";
    EXPECT_EQ(smart->actionNames(),
              (std::vector<std::string>{"press", "Move Left", "Move Right", "Rename…", "Edit Rules…", "Assign Shortcut…",
                                        "Delete Smart Pinboard…"}));
    // The action only opens the confirming sheet for this pinboard's id.
    smart->perform("Delete Smart Pinboard…");
    EXPECT_EQ(controller->organization->sheet.get(), OrganizationUIState::Sheet(OrganizationUIState::DeletePinboard{recent.id}));

    EXPECT_NE(bar->find("New Pinboard or Smart Pinboard"), nullptr);
    EXPECT_NE(bar->find("All Scopes"), nullptr);
    // The count is spoken as part of the tab's value and the keycap not at all, so neither may be
    // an element of its own, although hints are on.
    EXPECT_EQ(root.find("12"), nullptr);
    EXPECT_EQ(root.find("Super+Ctrl+1"), nullptr);
    board->perform("press");
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinboard(ideas.id));
}

TEST_F(ScopeBarTest, TheTooltipAddsTheOpenPinboardShortcut)
{
    const Pinboard ideas = board(1, "Ideas", 1), work = board(2, "Work", 2);
    app->organization->pinboards.set({ideas, work});
    // A copy is edited and set back whole, which keeps the other bindings.
    auto bindings = app->profiles->hotkeyBindings.get();
    bindings[HotkeyAction::openPinboard(ideas.id)] =
        KeyCombo{18, KeyCombo::Modifiers(KeyCombo::Modifiers::control.rawValue | KeyCombo::Modifiers::option.rawValue)};
    app->profiles->hotkeyBindings.set(bindings);
    ScopeBarTab tab{.controller = controller, .item = ScopeItem::of(ideas), .drag = std::make_shared<ScopeDragState>()};
    EXPECT_EQ(tab.helpText(Locale("en_US")), "Ideas\nOpens with Super+Alt+1");
    tab.item = ScopeItem::of(work);
    EXPECT_EQ(tab.helpText(Locale("en_US")), "Work");
    tab.item = ScopeItem::history();
    EXPECT_EQ(tab.helpText(Locale("en_US")), "History");
}

TEST_F(ScopeBarTest, TheButtonsMenusOpenEditorsAndListEveryScopeWithOneCheck)
{
    const Pinboard ideas = board(1, "Ideas", 1), work = board(2, "Work", 2);
    app->organization->pinboards.set({ideas, work});
    panel().setPanelScope(PanelScope::pinboard(work.id));
    const Locale english("en_US");

    // An edit is already open, so the test can tell that the menu item replaces it.
    controller->organization->pinboardEditor.set(ideas);
    const std::vector<ui::MenuItem> add = ScopeAddButton{controller, PanelLayout::palette}.menuItems(english);
    ASSERT_EQ(add.size(), 2u);
    EXPECT_EQ(add[0].title, "New Pinboard…");
    EXPECT_EQ(add[1].title, "New Smart Pinboard…");
    add[0].action();
    EXPECT_EQ(controller->organization->pinboardEditor.get(), OrganizationUIState::PinboardEditing(OrganizationUIState::NewPinboard{}))
        << "a new pinboard replaces the editing";
    add[1].action();
    EXPECT_EQ(controller->organization->sheet.get(), OrganizationUIState::Sheet(OrganizationUIState::SmartRuleRequest{}));

    const std::vector<ui::MenuItem> all =
        ScopeOverflowButton{controller, ScopeItem::items(app->organization->pinboards.get())}.menuItems(english);
    std::vector<std::string> titles;
    std::vector<std::string> checked;
    for (const ui::MenuItem& item : all) {
        titles.push_back(item.title);
        if (item.isChecked)
            checked.push_back(item.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"History", "Pinned", "Snippets", "Ideas", "Work"}));
    EXPECT_EQ(checked, std::vector<std::string>{"Work"});
    // Choosing the scope that is already current leaves it current.
    all[4].action();
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinboard(work.id));
    all[0].action();
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
}

} // namespace
} // namespace tavlo
