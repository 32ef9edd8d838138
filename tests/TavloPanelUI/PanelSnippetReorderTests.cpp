// Reordering the snippets of the Snippets scope, by dropping one onto another and by keyboard;
// the order reaches the snippets model through the panel model, filtered-out snippets included.
#include "PanelCommandTesting.h"

#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Drag/PanelDragState.h"

namespace tavlo::testing {
namespace {

// Reorders snippets through the controller and reads the result from the snippets model, which
// holds the full order, while the panel holds the listed part. Each test fills both with list(),
// moves by a drop or a keyboard command, and compares the order as a string of one-letter titles.
// A move is made relative to the target in the full order, so a snippet hidden by the query keeps
// its place among the others. Moves need the Snippets scope and a query without free text.
class PanelSnippetReorderTest : public PanelCommandTest {
protected:
    PanelSnippetReorderTest()
    {
        openOver({});
        panel().panelScope.set(PanelScope::snippets());
    }

    // The full order, and the listed snippets as the query shows them.
    void list(const std::vector<std::string>& all, const std::vector<std::string>& shown)
    {
        std::vector<Snippet> snippets;
        for (const std::string& name : all)
            snippets.push_back(named(name));
        // A new model replaces the old one, so each call starts from the given order whatever
        // moved before. The link to the panel is what lets the panel model reach it.
        app->snippets = SnippetsModel::preview(snippets, SnippetsModel::Links{.panel = app->panel});
        std::vector<Snippet> listed;
        for (const std::string& name : shown)
            listed.push_back(named(name));
        panel().snippetResults.set(listed);
    }

    std::string order() const
    {
        std::string names;
        for (const Snippet& snippet : app->snippets->snippets.get())
            names += snippet.title;
        return names;
    }

    // The identifier comes from the first character, so "A" gives 0x5000 + 0x41 = 0x5041 each
    // time. Tests can thus name a snippet again without keeping it, but two names with the same
    // first letter would share an identifier.
    static Snippet named(const std::string& name)
    {
        return Snippet{.id = SnippetID(numberedUUID(0x5000 + static_cast<std::uint32_t>(name.front()))),
                       .title = name,
                       .body = name,
                       .useCount = 0,
                       .modifiedAt = Timestamp(0)};
    }
};

TEST_F(PanelSnippetReorderTest, ADropPutsTheSnippetBeforeOrAfterItsTarget)
{
    struct Case {
        const char* name;
        std::vector<std::string> all;
        std::vector<std::string> shown;
        std::string dragged;
        std::string target;
        bool after;
        std::string expected;
    };
    // Take the dragged snippet out, then put it beside the target: ABCD without A is BCD, and
    // after C that gives BCAD. With X hidden, AXBC becomes XBC and then XBCA, so X stays ahead of
    // B.
    const Case cases[] = {
        {"A after C", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}, "A", "C", true, "BCAD"},
        {"D before A", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}, "D", "A", false, "DABC"},
        {"B before C changes nothing", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}, "B", "C", false, "ABCD"},
        {"onto itself", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}, "B", "B", true, "ABCD"},
        {"A after C with X filtered out", {"A", "X", "B", "C"}, {"A", "B", "C"}, "A", "C", true, "XBCA"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        list(item.all, item.shown);
        // Sets the insertion caret as a drag would, so its clearing can be seen even in the two
        // rows where the order does not change.
        controller->dragState->snippetInsertion.set(SnippetReorderInsertion{named(item.target).id, item.after});
        controller->moveSnippet(named(item.dragged).id, named(item.target).id, item.after);
        main.runUntilIdle();
        EXPECT_EQ(order(), item.expected);
        EXPECT_FALSE(controller->dragState->snippetInsertion.get()) << "the caret goes either way";
    }
}

TEST_F(PanelSnippetReorderTest, NothingMovesWhileTheQueryHasTextOrOutsideTheSnippetsScope)
{
    list({"A", "B", "C"}, {"A", "B", "C"});
    panel().queryText.set("b");
    controller->moveSnippet(named("A").id, named("C").id, true);
    main.runUntilIdle();
    EXPECT_EQ(order(), "ABC");

    // Blank text counts as no query, so the refusal that follows is due to the History scope
    // alone; the same move succeeds once the scope is Snippets again.
    panel().queryText.set(" \t");
    panel().panelScope.set(PanelScope::history());
    controller->moveSnippet(named("A").id, named("C").id, true);
    main.runUntilIdle();
    EXPECT_EQ(order(), "ABC") << "snippet matches beside History's clips are not reordered";
    panel().panelScope.set(PanelScope::snippets());
    controller->moveSnippet(named("A").id, named("C").id, true);
    main.runUntilIdle();
    EXPECT_EQ(order(), "BCA") << "spaces and tabs are no free text";
}

TEST_F(PanelSnippetReorderTest, TheKeyboardMovesTheFocusedSnippet)
{
    list({"A", "B", "C"}, {"A", "B", "C"});
    // With nothing focused the command falls on the first snippet, and a move towards the top has
    // nowhere to go.
    perform(PanelCommand::dayOrMove(false));
    EXPECT_EQ(order(), "ABC") << "no focused snippet: the first one, already at the top";
    EXPECT_FALSE(controller->focusedSnippetID.get()) << "no move, no focus change";

    // Focuses C, the last snippet, so that the move to the top turns ABC into CAB. The focus must
    // stay with the moved snippet and not with its old position.
    perform(PanelCommand::move(FocusMove::last()));
    perform(PanelCommand::moveToEnd(true));
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(controller->focusedSnippetID.get(), named("C").id);
}

} // namespace
} // namespace tavlo::testing
