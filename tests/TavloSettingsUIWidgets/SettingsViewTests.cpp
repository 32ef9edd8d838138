/*
 * Drives a whole settings view through its query, its submit call and its sidebar, and checks what
 * it lists, selects and highlights. Typing filters the sidebar and may move the selection, while
 * submitting flashes the matching row of the selected page. A flash runs on timers of the
 * fixture's virtual clock, so time passes when a test calls advance() and the limits can be
 * checked to a hundredth of a second.
 */
#include "UITestSupport/KeyboardReach.h"
#include "SettingsWindowTesting.h"

#include "TavloSettingsUI/SettingsSearch.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSidebar.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

#include <set>

namespace tavlo::settingsui {
namespace {

// Pane names in row order, so front() is the pane at the top of the sidebar and an empty result
// means that the query left no row.
std::vector<std::string> listedPanes(const SettingsView& view)
{
    std::vector<std::string> panes;
    for (int row = 0; row < view.sidebar().count(); ++row)
        panes.push_back(view.sidebar().item(row)->data(settingsPaneRole).toString().toStdString());
    return panes;
}

// The row must be below count(), since QListWidget::item() returns null past the end.
QString matchOf(const SettingsView& view, int row)
{
    return view.sidebar().item(row)->data(settingsMatchRole).toString();
}

using SettingsViewTest = SettingsWindowTest;

TEST_F(SettingsViewTest, ARootWithoutAPaneShowsGeneralAndTypingSelectsNothing)
{
    auto view = makeView(std::nullopt);
    EXPECT_EQ(view->selection(), std::nullopt);
    EXPECT_EQ(view->page().objectName(), "general");
    EXPECT_EQ(view->sidebar().currentItem(), nullptr);
    EXPECT_EQ(listedPanes(*view).size(), 11u);

    // The same word moves the selection to automation when general is selected, as a later test
    // shows. With no pane selected, neither typing nor submitting picks one.
    view->setQuery("scripting");
    EXPECT_EQ(view->selection(), std::nullopt);
    view->submitSearch();
    EXPECT_EQ(view->highlight(), std::nullopt);
}

TEST_F(SettingsViewTest, ABlankQueryListsEveryPaneWithoutMatchesAndHighlightsNothing)
{
    auto view = makeView(SettingsPane::general);
    view->setQuery("   \t ");
    ASSERT_EQ(listedPanes(*view).size(), 11u);
    for (int row = 0; row < 11; ++row)
        EXPECT_TRUE(matchOf(*view, row).isEmpty());
    view->submitSearch();
    EXPECT_EQ(view->highlight(), std::nullopt);
    EXPECT_TRUE(view->noResults().isHidden());
}

TEST_F(SettingsViewTest, AQueryWithoutMatchesShowsTheNoteAndKeepsTheSelection)
{
    auto view = makeView(SettingsPane::automation);
    view->setQuery("qqqzzz");
    // The selected pane is no longer listed either, yet the selection and its page must not follow
    // the empty sidebar.
    EXPECT_TRUE(listedPanes(*view).empty());
    EXPECT_FALSE(view->noResults().isHidden());
    EXPECT_EQ(view->noResults().text(), "No results");
    EXPECT_EQ(view->selection(), SettingsPane::automation);
    EXPECT_EQ(view->page().objectName(), "automation");
}

TEST_F(SettingsViewTest, ReturnFlashesTheMatchingRowScrollsToItAndClearsAfterItsTime)
{
    auto view = makeView(SettingsPane::general);
    // The scroll checks below need a page taller than its viewport, which depends on the window's
    // height.
    view->resize(780, 560);
    view->setQuery("announce");
    EXPECT_EQ(view->selection(), SettingsPane::general);
    ASSERT_EQ(listedPanes(*view).front(), "general");
    EXPECT_EQ(matchOf(*view, 0), "Announce saved clips with the screen reader");
    EXPECT_EQ(view->sidebar().item(0)->data(Qt::AccessibleTextRole).toString(), "General, Announce saved clips with the screen reader");
    EXPECT_EQ(view->highlight(), std::nullopt) << "typing alone leaves a selected pane that matches unhighlighted";

    view->submitSearch();
    ASSERT_TRUE(view->highlight());
    EXPECT_EQ(view->highlight()->key, "settings.general.announceCaptures");
    SettingsSearchAnchor* row = findSettingsAnchor(view->page(), "settings.general.announceCaptures");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isHighlighted());
    EXPECT_EQ(view->detail().verticalScrollBar()->value(), 0) << "the scroll waits 0.06 s";

    advance(0.06);
    EXPECT_GT(view->detail().verticalScrollBar()->value(), 0);
    // 0.06 + 1.59 = 1.65 s after the submit the flash is still on; the next 0.01 s makes it 1.66 s
    // and finds it cleared.
    advance(1.59);
    EXPECT_TRUE(view->highlight());
    advance(0.01);
    EXPECT_EQ(view->highlight(), std::nullopt);
    EXPECT_FALSE(row->isHighlighted());
}

// The application's main executor ends before the clock's thread: a flash's timers must not
// outlive the window that set them.
TEST_F(SettingsViewTest, AViewClosedDuringAFlashLeavesNoTimerBehind)
{
    auto view = makeView(SettingsPane::general);
    view->setQuery("announce");
    view->submitSearch();
    // Without a pending timer here, the zero after the view's destruction would prove nothing.
    ASSERT_GT(clock.pendingTimerCount(), 0U);
    view.reset();
    EXPECT_EQ(clock.pendingTimerCount(), 0U);
}

TEST_F(SettingsViewTest, AQueryThatMovesTheSelectionFlashesWithoutReturn)
{
    auto view = makeView(SettingsPane::general);
    // The selection leaves general for a pane that matches, and that move itself starts the flash.
    // Where the selected pane matches, as with "announce", the flash waits for submitSearch().
    view->setQuery("scripting");
    EXPECT_EQ(view->selection(), SettingsPane::automation);
    EXPECT_EQ(view->page().objectName(), "automation");
    ASSERT_TRUE(view->highlight());
    EXPECT_EQ(view->highlight()->key, "settings.automation.appleScript");
    EXPECT_TRUE(findSettingsAnchor(view->page(), "settings.automation.appleScript")->isHighlighted());
}

TEST_F(SettingsViewTest, ChoosingAListedPaneByHandFlashesItsFirstMatch)
{
    auto view = makeView(SettingsPane::general);
    view->setQuery("tray");
    const std::vector<std::string> panes = listedPanes(*view);
    ASSERT_GE(panes.size(), 1u);
    view->choosePane(SettingsPane::general);
    EXPECT_EQ(view->highlight(), std::nullopt) << "the selected pane chosen again changes nothing";
    view->choosePane(SettingsPane::permissions);
    EXPECT_EQ(view->highlight(), std::nullopt) << "a pane that does not match highlights nothing";
    // The selection is on permissions by now, so picking the first row is a real change back to
    // general, unlike the earlier choosePane() call that found general already selected.
    view->sidebar().setCurrentRow(0);
    EXPECT_EQ(view->selection(), SettingsPane::general);
    ASSERT_TRUE(view->highlight());
    EXPECT_EQ(view->highlight()->key, "settings.general.captureFeedback");
}

TEST_F(SettingsViewTest, ASecondHitIsNotClearedByTheFirstOnesTimer)
{
    auto view = makeView(SettingsPane::general);
    view->setQuery("sounds");
    view->submitSearch();
    // A copy, so the first id can still be compared after the second hit has replaced the
    // highlight.
    const auto first = view->highlight();
    advance(1.0);
    view->submitSearch();
    ASSERT_TRUE(view->highlight());
    EXPECT_NE(view->highlight()->id, first->id) << "the same row hit twice is two highlights";
    // Now 1.66 s after the first hit, when its clearing is due, but 0.66 s after the second. The
    // next 1.01 s takes the second to 1.67 s, past its own end.
    advance(0.66);
    EXPECT_TRUE(view->highlight()) << "the first hit's clearing leaves the second alone";
    advance(1.01);
    EXPECT_EQ(view->highlight(), std::nullopt);
}

TEST_F(SettingsViewTest, ASearchOnlyKeyFlashesTheRowThatStandsForIt)
{
    auto view = makeView(SettingsPane::data);
    view->setQuery("back up now");
    view->submitSearch();
    ASSERT_TRUE(view->highlight());
    EXPECT_EQ(view->highlight()->key, "settings.data.backups");
}

// Every control of every pane is named for assistive technologies and reached with Tab from the
// search field.
TEST_F(SettingsViewTest, EveryControlIsNamedAndReachedByTab)
{
    for (SettingsPane pane : allSettingsPanes()) {
        auto view = makeView(pane);
        // Qt gives keyboard focus to visible widgets, so Tab cannot walk the page before the view
        // is shown.
        view->show();
        testing::expectEveryControlNamedAndReachedByTab(view->page(), view->searchField(), std::string(rawValue(pane)));
    }
}

} // namespace
} // namespace tavlo::settingsui
