// The clip area's empty states over the panel controller of the design-time model: which kind
// holds for results, snippets, a damaged library, a one-time code, a running search, a query and
// each scope; the search title and buttons per scope and chips; the first-run keycaps; the drop
// zone's corner radius in the shelf and the palette; the buttons' actions.
#include "TavloPanelUI/Clips/ClipAreaEmptyState.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/SmartRule.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Kind = ClipAreaEmptyState::Kind;
using EmptyCase = Kind::Case;

class ClipAreaEmptyStateTest : public testing::PanelControllerTest {
protected:
    ClipAreaEmptyStateTest()
    {
        // Everything that could hide or change an empty state is cleared, so a test starts from an
        // empty History and sets only what it needs.
        panel().results.set({});
        panel().snippetResults.set({});
        panel().oneTimeCode.set(std::nullopt);
        panel().isSearching.set(false);
        // Board 1 is filled by hand and board 2 by a rule. The tests reach them through the same
        // numbers, and number 7 has no board.
        app->organization->pinboards.set(
            {testing::namedBoard(1, "Work"), testing::namedBoard(2, "Links", SmartRule::kind(ContentKind::link))});
        controller = make();
    }

    // The kind is worked out from the controller's state alone, so the table test needs no view
    // tree.
    std::optional<Kind> kind() { return ClipAreaEmptyState::kind(*controller); }

    // The buttons' and headers' labels of the shown state.
    std::vector<std::string> labels()
    {
        // The tree is built anew on every call, so the labels reflect the model as it stands now,
        // and the tree stays available for pressing buttons.
        show();
        std::vector<std::string> found;
        collect(tree->accessibility(), found);
        return found;
    }

    void show(bool isCompact = true)
    {
        tree.emplace(ClipAreaEmptyState{controller, isCompact}, main, measurer,
                     ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        main.runUntilIdle();
        tree->layout(ui::Proposal::exactly({820, 400}));
        // Layout can queue work of its own, so the executor is drained again before anyone reads
        // the tree.
        main.runUntilIdle();
    }

    // Visits a parent before its children and the children in order, so the labels come out in
    // tree order, which the tests compare exactly. Elements without a label are skipped, but their
    // children are still visited.
    static void collect(const ui::AccessibilityElement& element, std::vector<std::string>& found)
    {
        if (!element.label.empty())
            found.push_back(element.label);
        for (const ui::AccessibilityElement& child : element.children)
            collect(child, found);
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(ClipAreaEmptyStateTest, TheKindTable)
{
    struct Case {
        const char* name;
        std::function<void(PanelModel&)> arrange;
        std::optional<Kind> kind;
    };
    const auto damaged = [](PanelModel& panel) { panel.issue.set(UserFacingIssue{UserFacingIssue::Code::databaseDamaged, std::nullopt}); };
    const auto snippet = [](PanelModel& panel) {
        panel.snippetResults.set({Snippet{.id = SnippetID(testing::numberedUUID(1)), .title = "Sig", .body = "Regards"}});
    };
    // The rows fix the precedence. Clips in the results always mean no empty state, even for a
    // damaged library; damage then outranks snippets and a query. A one-time code or snippet
    // matches hide the state only in the rows without those.
    const Case cases[] = {
        {"empty History", [](PanelModel&) {}, Kind{EmptyCase::firstHistory}},
        {"results", [](PanelModel& panel) { panel.results.set({testing::summary(1)}); }, std::nullopt},
        {"snippet matches only", snippet, std::nullopt},
        {"damaged, no results, snippets and a query",
         [&](PanelModel& panel) {
             damaged(panel);
             snippet(panel);
             panel.setQueryText("x");
         },
         Kind{EmptyCase::database}},
        {"damaged with results",
         [&](PanelModel& panel) {
             damaged(panel);
             panel.results.set({testing::summary(1)});
         },
         std::nullopt},
        {"a one-time code, no query", [](PanelModel& panel) { panel.oneTimeCode.set(testing::summary(9)); }, std::nullopt},
        {"a one-time code and a query",
         [](PanelModel& panel) {
             // A code on its own leaves no empty state, but once a query is typed the search state
             // shows despite it.
             panel.oneTimeCode.set(testing::summary(9));
             panel.setQueryText("tax");
         },
         Kind{EmptyCase::search}},
        {"searching",
         [](PanelModel& panel) {
             panel.setQueryText("tax");
             // Set after the query text, so that this value stands whatever the text change did to
             // it.
             panel.isSearching.set(true);
         },
         std::nullopt},
        {"spaces only", [](PanelModel& panel) { panel.setQueryText("   "); }, Kind{EmptyCase::search}},
        {"Pinned", [](PanelModel& panel) { panel.panelScope.set(PanelScope::pinned()); }, Kind{EmptyCase::pinned}},
        {"Snippets", [](PanelModel& panel) { panel.panelScope.set(PanelScope::snippets()); }, Kind{EmptyCase::snippets}},
        {"a manual pinboard", [](PanelModel& panel) { panel.panelScope.set(PanelScope::pinboard(PinboardID(testing::numberedUUID(1)))); },
         Kind{EmptyCase::pinboard}},
        {"a smart pinboard", [](PanelModel& panel) { panel.panelScope.set(PanelScope::pinboard(PinboardID(testing::numberedUUID(2)))); },
         Kind{EmptyCase::smartPinboard, PinboardID(testing::numberedUUID(2))}},
        {"a missing pinboard", [](PanelModel& panel) { panel.panelScope.set(PanelScope::pinboard(PinboardID(testing::numberedUUID(7)))); },
         Kind{EmptyCase::pinboard}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The rows share one panel, so every input is put back before each row; otherwise a query
        // or a damaged library would carry over into the next one.
        panel().results.set({});
        panel().snippetResults.set({});
        panel().issue.set(std::nullopt);
        panel().oneTimeCode.set(std::nullopt);
        panel().isSearching.set(false);
        panel().setQueryText("");
        // Repeated because changing the query text above may start a search, and a running search
        // would hide the state under test.
        panel().isSearching.set(false);
        panel().panelScope.set(PanelScope::history());
        testCase.arrange(panel());
        EXPECT_EQ(kind(), testCase.kind);
    }
}

TEST_F(ClipAreaEmptyStateTest, SearchTitlesAndButtonsByScopeAndChips)
{
    struct Case {
        const char* name;
        PanelScope scope;
        std::string query;
        std::vector<std::string> labels;
    };
    // Free text is quoted in the title, while chips or bare spaces give "these filters". Search
    // All appears outside History or when there is a chip, so plain "tax" in History offers no
    // button. With two chips, the remove button names the later one, "is:pinned".
    const Case cases[] = {
        {"text in History", PanelScope::history(), "tax", {"No clips match “tax” in History."}},
        {"spaces only", PanelScope::history(), "   ", {"No clips match these filters in History."}},
        {"text in Pinned", PanelScope::pinned(), "tax", {"No clips match “tax” in Pinned.", "Search All History  Ctrl+Enter"}},
        {"a chip in Pinned",
         PanelScope::pinned(),
         "type:link ",
         {"No clips match these filters in Pinned.", "Remove filter Type: Link  Backspace", "Search All History  Ctrl+Enter",
          "Clear Filters"}},
        {"the last chip is named",
         PanelScope::history(),
         "type:link is:pinned tax",
         {"No clips match “tax” in History.", "Remove filter Is: Pinned  Backspace", "Search All History  Ctrl+Enter", "Clear Filters"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        panel().panelScope.set(testCase.scope);
        panel().setQueryText(testCase.query);
        // While a search is running no empty state is drawn, and the list of labels would be
        // empty.
        panel().isSearching.set(false);
        EXPECT_EQ(labels(), testCase.labels);
    }
    // The buttons: Clear Filters keeps the text and the scope; Search All widens to History.
    ASSERT_TRUE(tree->accessibility().find("Clear Filters")->perform("press"));
    // The tree still shows the last row, whose query was "type:link is:pinned tax"; both chips are
    // gone and the text remains.
    EXPECT_EQ(panel().queryText.get(), "tax");
    panel().panelScope.set(PanelScope::pinned());
    panel().setQueryText("type:link tax");
    panel().isSearching.set(false);
    // Called only to rebuild the tree for the new scope and query; the labels themselves are not
    // needed.
    labels();
    ASSERT_TRUE(tree->accessibility().find("Search All History  Ctrl+Enter")->perform("press"));
    // Widening the search drops the type chip as well as the Pinned scope, and keeps the typed
    // text.
    EXPECT_EQ(panel().queryText.get(), "tax");
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
}

TEST_F(ClipAreaEmptyStateTest, FirstRunKeycapsAndTheOtherStates)
{
    const std::vector<std::string> first = labels();
    // The labels are joined into one string so that a keycap is found whether it is a label of its
    // own or part of a longer one.
    const std::string joined = ::testing::PrintToString(first);
    for (const char* keycap : {"Ctrl+Alt+V", "Ctrl+K", ";"})
        EXPECT_NE(joined.find(keycap), std::string::npos) << keycap << " in " << joined;
    EXPECT_EQ(first.front(), "Nothing copied yet");

    panel().panelScope.set(PanelScope::snippets());
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"No snippets yet", "Snippets are reusable text with blanks Tavlo fills in.",
                                        "New Snippet  Ctrl+Shift+N"}));
    panel().panelScope.set(PanelScope::pinned());
    EXPECT_EQ(labels(), (std::vector<std::string>{"Pinned", "Pin clips with Ctrl+P to keep them here."}));
    panel().panelScope.set(PanelScope::pinboard(PinboardID(testing::numberedUUID(2))));
    EXPECT_EQ(labels(), (std::vector<std::string>{"Nothing matches these rules yet.", "Edit Rules…"}));
    // The scope is still the smart pinboard, so this also shows that damage replaces a scope's own
    // message.
    panel().issue.set(UserFacingIssue{UserFacingIssue::Code::databaseDamaged, std::nullopt});
    EXPECT_EQ(labels(), (std::vector<std::string>{"Tavlo can't open its history.", "Your data is safe."}));
    // The damage is still set, but a single clip in the results is enough to remove the message.
    panel().results.set({testing::summary(1)});
    EXPECT_TRUE(labels().empty()) << "results: nothing drawn";
}

TEST_F(ClipAreaEmptyStateTest, TheDropZonesCornerFollowsTheLayout)
{
    // A pinboard filled by hand is the state that draws the drop zone; board 2 would show the
    // rules message.
    panel().panelScope.set(PanelScope::pinboard(PinboardID(testing::numberedUUID(1))));
    for (const auto& [layout, radius] : {std::pair{PanelLayout::shelf, 16.0}, std::pair{PanelLayout::palette, 10.0}}) {
        controller->app->panel->sessionLayout.set(layout);
        show();
        const ui::DisplayList painted = tree->displayList();
        const std::vector<const ui::StrokeItem*> strokes = painted.all<ui::StrokeItem>();
        // Exactly one stroke is required, so the first item below is certain to exist and to be
        // the border.
        ASSERT_EQ(strokes.size(), 1u) << painted.dump();
        ui::Path expected;
        // The expected path takes its bounds from the painted one, so only the corner is tested,
        // not place or size. The line runs half a point inside the edge, which turns radius 16
        // into 15.5 and 10 into 9.5.
        expected.addRoundedRect(strokes.front()->path.bounds(), radius - 0.5);
        EXPECT_EQ(strokes.front()->path, expected) << "the border's corner radius, less half its width";
        EXPECT_NE(tree->dump().text().find("Drag clips here, or select clips and press Ctrl+B."), std::string::npos);
    }
}

} // namespace
} // namespace tavlo
