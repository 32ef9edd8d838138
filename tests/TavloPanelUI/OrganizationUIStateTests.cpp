// The organization UI state as one table of edges: which field each operation sets, how many
// observers hear it (an equal value notifies nobody), which kinds stay untouched, and the order
// in which dismissTopmost closes them.
#include "ScopeBoards.h"

#include "TavloPanelUI/Organization/OrganizationUIState.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::board;

Snippet sampleSnippet()
{
    // Every field is given a fixed value. Designated initializers must follow the declaration
    // order of Snippet, so reordering its fields breaks this list at compile time.
    return Snippet{.id = SnippetID(testing::numberedUUID(5)),
                   .title = "Sign-off",
                   .body = "Regards",
                   .abbreviation = std::nullopt,
                   .folder = std::nullopt,
                   .useCount = 0,
                   .modifiedAt = Timestamp(0),
                   .richText = std::nullopt,
                   .pinboards = {},
                   .tags = {},
                   .sortOrder = std::nullopt};
}

// How often each field notified.
struct StateNotifications {
    // An entry appears the first time its field notifies, so a silent field is absent rather than
    // zero. That is why an expected map names just the fields that change, and {} means that
    // nobody was told.
    std::map<std::string, int> counts;
    // Declared after counts and therefore destroyed before it, while the map the callbacks write
    // to still exists.
    std::vector<Subscription> subscriptions;

    // The callbacks hold `this`, so the object has to stay where it was built; a copy would leave
    // them counting in the first one. The cases that expect {} also rely on observe making no call
    // when it subscribes.
    explicit StateNotifications(OrganizationUIState& state)
    {
        subscriptions.push_back(state.sheet.observe([this](const auto&) { ++counts["sheet"]; }));
        subscriptions.push_back(state.pinboardEditor.observe([this](const auto&) { ++counts["pinboardEditor"]; }));
        subscriptions.push_back(state.snippetEditor.observe([this](const auto&) { ++counts["snippetEditor"]; }));
        subscriptions.push_back(state.isNewSnippet.observe([this](const auto&) { ++counts["isNewSnippet"]; }));
        subscriptions.push_back(state.shortcutEditor.observe([this](const auto&) { ++counts["shortcutEditor"]; }));
    }
};

TEST(OrganizationUIStateTest, EachOperationSetsItsOwnKindAndNotifiesOnlyOnChange)
{
    const Pinboard smart = board(1, "Links", 0, true);
    const Pinboard manual = board(2, "Work", 1);
    const SmartRule rule = SmartRule::kind(ContentKind::link);
    using Sheet = OrganizationUIState::Sheet;
    // One edge of the state: `before` brings it to the starting point unheard, `operation` is the
    // step under test, `holds` looks at the result, and `notified` is the exact count per field.
    struct Case {
        const char* name;
        std::function<void(OrganizationUIState&)> before;
        std::function<void(OrganizationUIState&)> operation;
        std::function<bool(const OrganizationUIState&)> holds;
        std::map<std::string, int> notified;
    };
    auto none = [](OrganizationUIState&) {};
    // Lambdas with [&] refer to the boards and the rule above, which outlive the table. Where
    // `before` already opened something, the count covers the operation alone: closing a sheet
    // gives 1, not 2. Editing a snippet while the new flag is true notifies two fields, but
    // closing the editor notifies one, since the flag is already false by then.
    const std::vector<Case> cases{
        {"a new smart pinboard asks for an empty request",
         none,
         [](auto& s) { s.newSmartPinboard(); },
         [](const auto& s) { return s.sheet.get() == Sheet{OrganizationUIState::SmartRuleRequest{}}; },
         {{"sheet", 1}}},
        {"editing rules carries the board's id and rule",
         none,
         [&](auto& s) { s.editSmartRules(smart); },
         [&](const auto& s) {
             // A request holds the board's id, its rule, and a flag that is false when an existing
             // board is edited.
             return s.sheet.get() == Sheet{OrganizationUIState::SmartRuleRequest{smart.id, smart.rule, false}};
         },
         {{"sheet", 1}}},
        {"editing rules of a board without one leaves the rule none",
         none,
         [&](auto& s) { s.editSmartRules(manual); },
         [&](const auto& s) {
             // The id is still filled in, which tells this apart from the empty request of a new
             // smart pinboard.
             return s.sheet.get() == Sheet{OrganizationUIState::SmartRuleRequest{manual.id, std::nullopt, false}};
         },
         {{"sheet", 1}}},
        {"a search with a rule asks to save it",
         none,
         [&](auto& s) { s.smartPinboardFromSearch(rule); },
         [&](const auto& s) {
             // The reverse of editing: there is no board yet, so the id is empty, and the flag is
             // true.
             return s.sheet.get() == Sheet{OrganizationUIState::SmartRuleRequest{std::nullopt, rule, true}};
         },
         {{"sheet", 1}}},
        {"a search without a rule leaves an open sheet",
         [](auto& s) { s.askUnpinAll(); },
         [](auto& s) { s.smartPinboardFromSearch(std::nullopt); },
         [](const auto& s) { return s.sheet.get() == Sheet{OrganizationUIState::UnpinAll{}}; },
         {}},
        {"asking the same sheet again notifies nobody",
         [](auto& s) { s.askEraseHistory(); },
         [](auto& s) { s.askEraseHistory(); },
         [](const auto& s) { return s.sheet.get() == Sheet{OrganizationUIState::EraseHistory{}}; },
         {}},
        {"deleting another pinboard replaces the sheet",
         [&](auto& s) { s.askDeletePinboard(smart.id); },
         [&](auto& s) { s.askDeletePinboard(manual.id); },
         [&](const auto& s) { return s.sheet.get() == Sheet{OrganizationUIState::DeletePinboard{manual.id}}; },
         {{"sheet", 1}}},
        {"a sheet leaves an open pinboard editor alone",
         [](auto& s) { s.newPinboard({}); },
         [&](auto& s) { s.askDeletePinboard(smart.id); },
         [](const auto& s) { return s.pinboardEditor.get().has_value(); },
         {{"sheet", 1}}},
        {"closing the sheet",
         [](auto& s) { s.askUnpinAll(); },
         [](auto& s) { s.closeSheet(); },
         [](const auto& s) { return !s.sheet.get(); },
         {{"sheet", 1}}},
        {"a shortcut editor and its closing",
         [&](auto& s) { s.editShortcut(smart.id); },
         [](auto& s) { s.closeShortcutEditor(); },
         [](const auto& s) { return !s.shortcutEditor.get(); },
         {{"shortcutEditor", 1}}},
        {"editing a snippet clears the new flag",
         [](auto& s) { s.isNewSnippet.set(true); },
         [](auto& s) { s.editSnippet(sampleSnippet()); },
         [](const auto& s) { return s.snippetEditor.get().has_value() && !s.isNewSnippet.get(); },
         {{"snippetEditor", 1}, {"isNewSnippet", 1}}},
        {"closing the snippet editor",
         [](auto& s) { s.editSnippet(sampleSnippet()); },
         [](auto& s) { s.closeSnippetEditor(); },
         [](const auto& s) { return !s.snippetEditor.get() && !s.isNewSnippet.get(); },
         {{"snippetEditor", 1}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        OrganizationUIState state;
        testCase.before(state);
        // Subscribed after `before` has run, so the setup is not counted, and declared after the
        // state, so the subscriptions end before the fields they watch.
        StateNotifications heard(state);
        testCase.operation(state);
        EXPECT_TRUE(testCase.holds(state));
        // Compares the whole map, so an extra notification from a field the case does not mention
        // fails too.
        EXPECT_EQ(heard.counts, testCase.notified);
    }
}

TEST(OrganizationUIStateTest, DismissTopmostClosesShortcutThenEditorThenSheetAndNeverTheSnippetEditor)
{
    OrganizationUIState state;
    EXPECT_FALSE(state.isPresenting());
    EXPECT_FALSE(state.dismissTopmost());

    // The three can be open at once, as opening one leaves the others alone. They are closed from
    // the shortcut editor down to the sheet.
    state.askUnpinAll();
    state.newPinboard({});
    state.editShortcut(board(1, "Links", 0).id);
    std::vector<std::string> closed;
    // Three calls close one thing each, and the fourth must find nothing left.
    for (int call = 0; call < 4; ++call) {
        // Taken before the call, so that what closed is read from the change and not from the
        // return value alone. A call that closed both the shortcut editor and the pinboard editor
        // would record just "shortcut", and the list would then go on with "sheet" and fail the
        // comparison.
        bool before[3] = {state.shortcutEditor.get().has_value(), state.pinboardEditor.get().has_value(), state.sheet.get().has_value()};
        bool did = state.dismissTopmost();
        if (!did)
            closed.push_back("nothing");
        else if (before[0] && !state.shortcutEditor.get())
            closed.push_back("shortcut");
        else if (before[1] && !state.pinboardEditor.get())
            closed.push_back("editor");
        else if (before[2] && !state.sheet.get())
            closed.push_back("sheet");
    }
    EXPECT_EQ(closed, (std::vector<std::string>{"shortcut", "editor", "sheet", "nothing"}));

    // An open snippet editor counts as presenting, yet dismissTopmost answers false and leaves it
    // open, so a caller cannot take isPresenting as a promise that a dismissal will succeed.
    state.editSnippet(sampleSnippet());
    EXPECT_TRUE(state.isPresenting());
    EXPECT_FALSE(state.dismissTopmost());
    EXPECT_TRUE(state.snippetEditor.get().has_value());
}

} // namespace
} // namespace tavlo
