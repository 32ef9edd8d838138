// The scope tabs' context menus as tables of (title, role, check, enabled, symbol) per kind, and
// what their entries do on the design-time model with fakes where the entries reach a service:
// forgetting, queueing the clips that are not sensitive, selecting what was fetched, saving a
// colour, duplicating and converting.
#include "TavloPanelUI/Scope/ScopeTabMenu.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakePagedSearch.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"

#include "TavloPanelUI/ScopeBoards.h"
#include "MenuDescription.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::board;

// Builds a scope tab's menu for an item, then either flattens it to text lines or runs one entry
// and looks at the models, UI state or fakes it should have reached. The menu is built afresh at
// each call from the item passed in. Entries act on the controller and app set up through the base
// fixture, so a test that needs a fake behind the capture or queue model puts it in the app before
// choosing. Moves end in the fixture's own list, since the menu hands them to a callback.
class ScopeTabMenuTest : public testing::PanelControllerTest {
protected:
    ScopeTabMenuTest()
    {
        controller = make();
        app->organization->search = search;
    }

    std::vector<ui::MenuItem> menu(const ScopeItem& item)
    {
        // The ScopeTabMenu is a temporary, gone once the items are returned, so an entry's action
        // must hold what it needs itself.
        return ScopeTabMenu{controller, item,
                            [this](const Pinboard& pinboard, std::int64_t offset) { moves.emplace_back(pinboard.name, offset); }}
            .items(Locale("en_US"));
    }

    std::vector<std::string> lines(const ScopeItem& item) { return testing::menuLines(menu(item)); }

    // Chooses the entry titled `title` (searching submenus) and runs what it started.
    void choose(const ScopeItem& item, const std::string& title)
    {
        // Kept in a local because the entry found is a pointer into these items; it would dangle
        // if the list were a temporary.
        const std::vector<ui::MenuItem> items = menu(item);
        const ui::MenuItem* entry = testing::menuEntry(items, title);
        // A missing title ends choose alone, not the test that called it, so the expectations
        // after the call still run.
        ASSERT_NE(entry, nullptr) << title;
        entry->action();
        // What an action starts is queued on the main executor; without draining it the caller
        // would look at the models too early.
        main.runUntilIdle();
    }

    std::shared_ptr<testing::FakePagedSearch> search = std::make_shared<testing::FakePagedSearch>();
    std::vector<std::pair<std::string, std::int64_t>> moves;
};

// Whole lists are compared, so a dropped, added or reordered entry fails. A line is the title,
// indented by two spaces inside a submenu, then a bar and a marker such as checked or destructive;
// a dash is a separator.
TEST_F(ScopeTabMenuTest, EachKindOffersItsEntriesInOrder)
{
    const std::vector<std::string> history{
        "Open",         "—", "Forget Last 5 Minutes",          "Forget Last 15 Minutes", "Forget Last Hour",
        "Forget Today", "—", "Erase All History… |destructive"};
    EXPECT_EQ(lines(ScopeItem::history()), history);
    const std::vector<std::string> pinned{"Open",
                                          "Sort By",
                                          "  Manual |checked",
                                          "  Date Added",
                                          "  Last Copied",
                                          "  Last Pasted",
                                          "  Most Pasted",
                                          "—",
                                          "Paste All as Queue",
                                          "Select All Clips",
                                          "—",
                                          "Unpin All… |destructive"};
    EXPECT_EQ(lines(ScopeItem::pinned()), pinned);
    EXPECT_EQ(lines(ScopeItem::snippets()), (std::vector<std::string>{"Open", "—", "New Snippet"}));

    Pinboard ideas = board(1, "Ideas", 1);
    ideas.colorToken = "green";
    ideas.sort = PinboardSort::lastPasted;
    std::vector<std::string> manual{"Open", "Rename…", "Color"};
    for (const std::string colour : {"Red", "Orange", "Yellow", "Green |checked", "Teal", "Blue", "Purple", "Graphite"})
        manual.push_back("  " + colour);
    manual.insert(manual.end(), {"Icon", "  No Icon", "  —"});
    // An icon entry has no title, so its line is the two spaces of the indent and the one before
    // the bar. The symbols come from the menu's own list, so a new one needs no change here.
    for (const std::string& symbol : ScopeTabMenu::iconSymbols())
        manual.push_back("   |symbol " + symbol);
    manual.insert(manual.end(),
                  {"Assign Shortcut…", "Sort By", "  Manual", "  Date Added", "  Last Copied", "  Last Pasted |checked", "  Most Pasted",
                   "—", "Paste All as Queue", "Paste All (Merged)", "Select All Clips", "—", "Move Left", "Move Right", "Duplicate",
                   "Convert to Smart Pinboard…", "—", "Delete Pinboard… |destructive"});
    EXPECT_EQ(lines(ScopeItem::of(ideas)), manual);

    const std::vector<std::string> smart = lines(ScopeItem::of(board(2, "Recent", 2, true)));
    EXPECT_EQ(smart[1], "Edit Rules…") << "first after Open";
    EXPECT_EQ(std::ranges::count(smart, std::string("Sort By")), 0);
    EXPECT_EQ(std::ranges::count(smart, std::string("Convert to Smart Pinboard…")), 0);
    EXPECT_EQ(smart.back(), "Delete Smart Pinboard… |destructive");
    // Sort By with its five choices makes six lines and the convert entry a seventh, hence minus
    // 7; Edit Rules… adds one back.
    EXPECT_EQ(smart.size(), manual.size() - 7 + 1) << "no sort submenu of six lines, no convert; edit rules added";
}

TEST_F(ScopeTabMenuTest, TheShownColourIsCheckedAndChoosingItStoresItsName)
{
    const Pinboard plain = board(1, "Ideas", 1);
    // The board has to be listed, as the choice is read back from the list and not from the copy
    // passed to the menu.
    app->organization->pinboards.set({plain});
    const std::string shown = DesignStrings::pinboardColorName(PinboardMark::paletteIndex(plain), Locale("en_US"));
    const std::vector<std::string> described = lines(ScopeItem::of(plain));
    EXPECT_EQ(std::ranges::count(described, "  " + shown + " |checked"), 1) << "the derived colour, with no token stored";
    choose(ScopeItem::of(plain), shown);
    EXPECT_EQ(app->organization->pinboards.get().front().colorToken, std::string(rawValue(PinboardMark::paletteIndex(plain))));
}

TEST_F(ScopeTabMenuTest, ForgetEntriesPassTheirWindowsAndTodayCountsFromMidnight)
{
    const auto privacy = std::make_shared<testing::FakePrivacyController>();
    // The time source is a shared pointer without an owner that merely points at the fixture's
    // `time`, so nothing is deleted through it and `time` has to outlive its use by the model.
    app->capture = CaptureStatusModel::make(
        CaptureStatusModel::Services{std::make_shared<testing::FakeCaptureEngine>(), privacy,
                                     std::make_shared<testing::FakeStoreMaintenance>(), std::make_shared<testing::FakeLedgerStore>(),
                                     std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), nullptr},
        CaptureState{CaptureState::Running{}}, main, clock);
    for (const std::string title : {"Forget Last 5 Minutes", "Forget Last 15 Minutes", "Forget Last Hour"})
        choose(ScopeItem::history(), title);
    EXPECT_EQ(privacy->calls(), (std::vector<std::string>{"forget:300", "forget:900", "forget:3600"}));

    struct Case {
        std::int64_t sinceMidnightMilliseconds;
        std::int64_t seconds;
    };
    // Milliseconds round up to whole seconds, with a floor of one: 1'001 ms gives 2, 400 ms gives
    // 1, and midnight itself gives 1 where rounding alone would give 0. The day's last millisecond
    // gives the full 86'400. Rounding down would leave part of a second after midnight outside the
    // window.
    for (const Case c : {Case{400, 1}, Case{0, 1}, Case{1'000, 1}, Case{1'001, 2}, Case{86'399'999, 86'400}})
        EXPECT_EQ(ScopeTabMenu::secondsSinceStartOfDay(1'000'000 + c.sinceMidnightMilliseconds, 1'000'000), c.seconds)
            << c.sinceMidnightMilliseconds;
}

TEST_F(ScopeTabMenuTest, BulkEntriesTakeAtMostOnePageAndQueueOnlyOrdinaryClips)
{
    const Pinboard ideas = board(1, "Ideas", 1);
    app->organization->pinboards.set({ideas});
    std::vector<ClipSummary> first, second;
    // Every hundredth clip is sensitive, six in all: five fall in the first page of 500 and one in
    // the second. Queueing both pages would give 594 clips, so 495 proves the page limit and the
    // filter together.
    for (std::uint32_t number = 1; number <= 600; ++number) {
        ClipSummary clip = testing::summary(number, "clip");
        if (number % 100 == 0)
            clip.sensitivity = Sensitivity::sensitive;
        (number <= 500 ? first : second).push_back(clip);
    }
    search->setPages(SearchScope::pinboard(ideas.id), {first, second});
    const auto queueController = std::make_shared<testing::FakeQueueController>();
    app->queue = QueueModel::make(queueController, app->preferences, QueueState{}, main, clock);

    choose(ScopeItem::of(ideas), "Paste All as Queue");
    const std::vector<QueueEntry> queued = queueController->enqueued();
    EXPECT_EQ(queued.size(), 495u) << "500 fetched, the five sensitive ones left out";
    EXPECT_EQ(queued.front().clip, testing::clip(1));

    choose(ScopeItem::of(ideas), "Select All Clips");
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinboard(ideas.id));
    EXPECT_EQ(panel().selection.get().size(), 500u) << "sensitive clips are selected too";
    EXPECT_EQ(panel().orderedSelection().size(), 500u) << "what acts on the selection takes all of it";
}

// A copy's name is the source's name plus a suffix without numbering, so copying a copy repeats
// the word. Convert also adds a board and leaves its source, then opens the rules sheet on the new
// one.
TEST_F(ScopeTabMenuTest, DuplicateNamesTheCopyAndConvertOpensTheRulesOnlyForAListedBoard)
{
    const Pinboard ideas = board(1, "Ideas", 1);
    app->organization->pinboards.set({ideas});
    choose(ScopeItem::of(ideas), "Duplicate");
    // Taken by value, as the next Duplicate changes the list while a board from this one is still
    // in use.
    const std::vector<Pinboard> afterOne = app->organization->pinboards.get();
    ASSERT_EQ(afterOne.size(), 2u);
    EXPECT_EQ(afterOne.back().name, "Ideas Copy");
    choose(ScopeItem::of(afterOne.back()), "Duplicate");
    EXPECT_EQ(app->organization->pinboards.get().back().name, "Ideas Copy Copy");
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history()) << "the panel stays in its scope";

    choose(ScopeItem::of(ideas), "Convert to Smart Pinboard…");
    const std::vector<Pinboard> listed = app->organization->pinboards.get();
    const auto smart = std::ranges::find(listed, std::string("Ideas (Smart)"), &Pinboard::name);
    ASSERT_NE(smart, listed.end());
    EXPECT_EQ(controller->organization->sheet.get(),
              OrganizationUIState::Sheet(OrganizationUIState::SmartRuleRequest{smart->id, smart->rule, false}));
    EXPECT_EQ(listed.front(), ideas) << "the source stays";
}

// These entries set the state a sheet or editor is shown from, or call the move callback with -1
// for left and 1 for right.
TEST_F(ScopeTabMenuTest, SheetsEditorsAndMovesAreSetNotDone)
{
    const Pinboard recent = board(2, "Recent", 2, true);
    choose(ScopeItem::of(recent), "Delete Smart Pinboard…");
    EXPECT_EQ(controller->organization->sheet.get(), OrganizationUIState::Sheet(OrganizationUIState::DeletePinboard{recent.id}));
    choose(ScopeItem::of(recent), "Assign Shortcut…");
    EXPECT_EQ(controller->organization->shortcutEditor.get(), recent.id);
    choose(ScopeItem::of(recent), "Rename…");
    EXPECT_EQ(controller->organization->pinboardEditor.get(), OrganizationUIState::PinboardEditing(recent));
    choose(ScopeItem::of(recent), "Move Left");
    choose(ScopeItem::of(recent), "Move Right");
    EXPECT_EQ(moves, (std::vector<std::pair<std::string, std::int64_t>>{{"Recent", -1}, {"Recent", 1}}));
    choose(ScopeItem::snippets(), "New Snippet");
    EXPECT_TRUE(controller->organization->snippetEditor.get());
    EXPECT_TRUE(controller->organization->isNewSnippet.get());
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history()) << "a new snippet does not change the scope";
    choose(ScopeItem::pinned(), "Open");
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinned());
}

} // namespace
} // namespace tavlo
