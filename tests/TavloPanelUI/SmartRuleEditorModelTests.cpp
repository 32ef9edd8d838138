// The smart-rule editor's state and actions over a real organization model on the fake store:
// how each kind of request opens, the suggested names, the debounced live count (three quick
// edits count once, incomplete drafts never, failures keep the last number), and saving (an edit
// keeps what the rule editor does not show, a new board becomes the panel's scope, a second
// submission is refused, a failure marks the sheet).
#include "PanelControllerTesting.h"

#include "DomainFakes/FakeOrganizationStore.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/ClipSearching.h"
#include "TavloDomain/StorageError.h"
#include "TavloPanelUI/Organization/SmartRuleEditorModel.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::namedBoard;

// Counts every rule count asked for; answers `answer`, or fails while it is none.
class RuleCountingSearch final : public ClipSearching {
public:
    // The other three queries return empty or zero results at once; just the rule count below is
    // recorded.
    Task<SearchPage> search(SearchQuery) override
    {
        co_return SearchPage{.items = {}, .next = std::nullopt, .elapsed = {}, .isComplete = true};
    }
    Task<FilterCounts> filterCounts(SearchScope) override { co_return FilterCounts{}; }
    Task<std::int64_t> countMatching(PinboardID) override { co_return 0; }
    Task<std::optional<std::int64_t>> countMatchingRule(SmartRule rule) override
    {
        // Recorded before the failure is thrown, so a count that fails still shows as asked for.
        counted.push_back(rule);
        if (!answer)
            throw StorageError::corruptRecord("clip");
        co_return *answer;
    }

    std::vector<SmartRule> counted;
    // Resetting this makes the following counts throw, and the value 7 is what a successful count
    // puts in the editor.
    std::optional<std::int64_t> answer = 7;
};

class SmartRuleEditorModelTest : public testing::PanelControllerTest {
protected:
    // Stores the boards first and then builds the organization model from the same list, so that
    // store and model agree. The search is assigned last because make() has just replaced the
    // whole organization model. Links gets a symbol and a sort order that the saving test expects
    // to find untouched, and the teal and red boards decide which colour a new board is offered.
    void SetUp() override
    {
        Pinboard links = namedBoard(1, "Links", SmartRule::kind(ContentKind::link));
        links.symbolName = "star";
        links.colorToken = "teal";
        links.sort = PinboardSort::lastCopied;
        Pinboard work = namedBoard(2, "Work");
        work.colorToken = "red";
        boards = {links, work};
        for (const Pinboard& board : boards)
            runOnMain(store->savePinboard(board));
        app->organization = OrganizationModel::make(store, timeSource(), boards, {Tag{tag, "invoice", std::nullopt}}, main);
        app->organization->search = search;
    }

    // The aliasing constructor with an empty owner gives a pointer to the fixture's clock that
    // owns nothing and never deletes it. The clock therefore has to outlive whatever holds this
    // pointer.
    std::shared_ptr<const TimeSource> timeSource() { return std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time); }

    // Wraps the task in one that returns nothing and runs the main executor until idle, so the
    // work has settled on return. The inner task is passed as a parameter because parameters are
    // kept in the coroutine's frame, whereas captures would be gone along with the temporary
    // lambda.
    template <typename T> void runOnMain(Task<T> task)
    {
        spawnDetached(main, [](Task<T> inner) -> Task<void> { co_await std::move(inner); }(std::move(task)));
        main.runUntilIdle();
    }

    // Puts the request on the sheet before building the editor, since the tests judge success by
    // the sheet being cleared and failure by it still being there. The request is copied there
    // first and only then moved into make(). The start of today is fixed so that date rules do not
    // depend on the day of the run.
    std::shared_ptr<SmartRuleEditorModel> open(OrganizationUIState::SmartRuleRequest request)
    {
        state->sheet.set(request);
        return SmartRuleEditorModel::make(
            {.app = app, .state = state, .clock = clock, .main = main, .startOfToday = [] { return Timestamp(1'699'920'000'000); }},
            std::move(request));
    }

    // What the sheet's keyed task does on each edit: the running count is cancelled, a new starts.
    void recountAfterEdit(const std::shared_ptr<SmartRuleEditorModel>& editor)
    {
        // Without the cancel, earlier counts would still be waiting and would each reach the
        // search after their own debounce.
        if (countTask)
            countTask->cancel();
        countTask = spawn(main, SmartRuleEditorModel::recount(editor));
        // Lets the new count run as far as its wait; the clock does not move here, so the caller
        // chooses when the debounce ends.
        main.runUntilIdle();
    }

    // Swaps the value of the first row for a text value, whatever it held before, and leaves the
    // row's id and negation alone.
    void typeText(const std::shared_ptr<SmartRuleEditorModel>& editor, std::string text)
    {
        editor->editRow(editor->draft.get().rows.front().id, [&](SmartRuleDraft::Row& row) {
            row.value = SmartRuleDraft::Value::ofString(SmartRuleDraft::Value::Case::text, text);
        });
    }

    const TagID tag{testing::numberedUUID(40)};
    // Index 0 is Links, which has a rule, and index 1 is Work, created without one; the tests rely
    // on these positions.
    std::vector<Pinboard> boards;
    std::shared_ptr<testing::FakeOrganizationStore> store = std::make_shared<testing::FakeOrganizationStore>();
    std::shared_ptr<RuleCountingSearch> search = std::make_shared<RuleCountingSearch>();
    std::shared_ptr<OrganizationUIState> state = std::make_shared<OrganizationUIState>();
    // Empty until the first recount, which is why the helper checks it before cancelling.
    std::optional<TaskHandle> countTask;
    const Locale english{"en_US"};
};

TEST_F(SmartRuleEditorModelTest, EachRequestOpensWithItsTitleDraftNameAndColour)
{
    // An id that no board in the fixture has, for a request whose board has disappeared.
    const PinboardID gone{testing::numberedUUID(99)};
    struct Case {
        const char* name;
        OrganizationUIState::SmartRuleRequest request;
        std::string title;
        std::string boardName;
        TavloPinboardColor color;
        std::vector<SmartRuleDraft::Value::Case> rows;
    };
    using V = SmartRuleDraft::Value::Case;
    // Teal and red are taken by the two boards, and the first free colour offered is orange. The
    // board that is gone keeps the rule from the request but has no name or colour to restore, so
    // it gets a blank name and the same free colour.
    const std::vector<Case> cases{
        {"a new board: one empty Type row, the first unused colour", {}, "New Smart Pinboard", "", TavloPinboardColor::orange, {V::kinds}},
        {"an existing board: its name, colour and rule",
         {boards[0].id, boards[0].rule, false},
         "Smart Pinboard",
         "Links",
         TavloPinboardColor::teal,
         {V::kinds}},
        {"a saved search",
         {std::nullopt, SmartRule::all({SmartRule::pinned(), SmartRule::text("a")}), true},
         "Save as Smart Pinboard",
         "",
         TavloPinboardColor::orange,
         {V::pinned, V::text}},
        {"a board that is gone keeps the request's title",
         {gone, SmartRule::locked(), false},
         "Smart Pinboard",
         "",
         TavloPinboardColor::orange,
         {V::locked}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto editor = open(testCase.request);
        EXPECT_EQ(editor->title(english), testCase.title);
        EXPECT_EQ(editor->name.get(), testCase.boardName);
        EXPECT_EQ(editor->color.get(), testCase.color);
        std::vector<V> rows;
        for (const auto& row : editor->draft.get().rows)
            rows.push_back(row.value.valueCase);
        EXPECT_EQ(rows, testCase.rows);
    }
    // The two messages tell apart a row with nothing chosen from a list without rows; removing the
    // single row moves the draft from the first state to the second.
    auto fresh = open({});
    EXPECT_EQ(fresh->validationMessage(english), "Choose a value for every rule.");
    fresh->removeRow(fresh->draft.get().rows.front().id);
    EXPECT_EQ(fresh->validationMessage(english), "Add at least one complete rule.");
}

TEST_F(SmartRuleEditorModelTest, TheSuggestedNameJoinsTheRowsSummaries)
{
    struct Case {
        SmartRule rule;
        std::string name;
    };
    // Values within a row are joined by commas and rows by a middle dot, so a link-or-image row
    // and a pinned row give "Link, Image · Pinned". An age row adds nothing, and a name with no
    // parts becomes the untitled one. The tag with an unknown id is skipped together with its dot,
    // leaving just the text and the board.
    const std::vector<Case> cases{
        {SmartRule::tag(tag), "#invoice"},
        {SmartRule::all({SmartRule::any({SmartRule::kind(ContentKind::link), SmartRule::kind(ContentKind::image)}), SmartRule::pinned()}),
         "Link, Image \u00B7 Pinned"},
        {SmartRule::newerThan(Duration::days(7)), "Untitled Smart Pinboard"},
        {SmartRule::all({SmartRule::text("needle"), SmartRule::pinboard(boards[1].id), SmartRule::tag(TagID(testing::numberedUUID(77)))}),
         "\u201Cneedle\u201D \u00B7 Work"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(open({std::nullopt, testCase.rule, true})->suggestedName(english), testCase.name);
    }
}

TEST_F(SmartRuleEditorModelTest, EditsWithinTheDebounceCountOnceAndFailuresOrIncompleteDraftsKeepTheLastCount)
{
    auto editor = open({std::nullopt, SmartRule::text("x"), true});
    // Each pass cancels the count that the one before started, so "in" and "inv" never reach the
    // search.
    for (const char* typed : {"in", "inv", "invo"}) {
        typeText(editor, typed);
        recountAfterEdit(editor);
        // The flag is already up during the debounce, before the search has been asked anything.
        EXPECT_TRUE(editor->isCounting.get());
        // This step has to stay shorter than countDebounce, or an earlier text would be counted
        // before the next edit cancels it.
        advance(Duration::milliseconds(100));
    }
    advance(SmartRuleEditorModel::countDebounce);
    // Has to stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(search->counted.size(), 1U);
    EXPECT_EQ(search->counted.front(), SmartRule::text("invo"));
    EXPECT_EQ(editor->matchCount.get(), 7);
    EXPECT_FALSE(editor->isCounting.get());

    // Spaces alone make the row incomplete, so waiting out the debounce must leave the number of
    // searches at one and the counting flag down.
    typeText(editor, "   ");
    recountAfterEdit(editor);
    advance(SmartRuleEditorModel::countDebounce);
    EXPECT_EQ(search->counted.size(), 1U) << "an incomplete draft never counts";
    EXPECT_FALSE(editor->isCounting.get());
    EXPECT_EQ(editor->validationMessage(english), "Choose a value for every rule.");

    search->answer.reset();
    typeText(editor, "again");
    recountAfterEdit(editor);
    advance(SmartRuleEditorModel::countDebounce);
    // The search was asked a second time, so the unchanged 7 below comes from handling the failure
    // and not from a count that never started.
    EXPECT_EQ(search->counted.size(), 2U);
    EXPECT_EQ(editor->matchCount.get(), 7) << "a failed count keeps the last";
    EXPECT_FALSE(editor->isCounting.get());
}

TEST_F(SmartRuleEditorModelTest, SavingAnEditKeepsWhatTheEditorDoesNotShowAndASecondSubmissionIsRefused)
{
    auto editor = open({boards[0].id, boards[0].rule, false});
    editor->name.set("  Media  ");
    editor->color.set(TavloPinboardColor::blue);
    // The row already holds link, so it now has two kinds and stays a single row.
    editor->editRow(editor->draft.get().rows.front().id, [](SmartRuleDraft::Row& row) { row.value.kinds.push_back(ContentKind::image); });
    editor->save(english);
    // Called before the main executor has run, so the first save is still under way when the
    // second is refused.
    editor->save(english);
    main.runUntilIdle();
    const std::vector<std::string> calls = store->calls();
    // The store logs the trimmed name, and exactly one such entry shows that the second call did
    // not write again.
    EXPECT_EQ(std::ranges::count(calls, std::string("savePinboard Media")), 1) << ::testing::PrintToString(calls);
    const std::vector<Pinboard> listed = app->organization->pinboards.get();
    const auto saved = std::ranges::find(listed, boards[0].id, &Pinboard::id);
    ASSERT_NE(saved, listed.end());
    EXPECT_EQ(saved->name, "Media");
    EXPECT_EQ(saved->colorToken, "blue");
    // The board's bare link rule became a two-kind row, which is written as an any of both kinds
    // with no all around it.
    EXPECT_EQ(saved->rule, SmartRule::any({SmartRule::kind(ContentKind::link), SmartRule::kind(ContentKind::image)}));
    // The editor was never given these three values by the test, so they must have been carried
    // over from the existing board.
    EXPECT_EQ(saved->symbolName, "star");
    EXPECT_EQ(saved->sortOrder, boards[0].sortOrder);
    EXPECT_EQ(saved->sort, PinboardSort::lastCopied);
    EXPECT_FALSE(state->sheet.get()) << "success closes the sheet";
}

TEST_F(SmartRuleEditorModelTest, ANewBoardBecomesThePanelsScopeAndAFailedSaveMarksTheSheet)
{
    auto editor = open({});
    // A new draft opens with an empty Type row, so a kind is chosen first to make the draft
    // complete enough to save.
    editor->editRow(editor->draft.get().rows.front().id, [](SmartRuleDraft::Row& row) { row.value.kinds = {ContentKind::link}; });
    editor->name.set("   ");
    editor->save(english);
    main.runUntilIdle();
    const std::vector<Pinboard> listed = app->organization->pinboards.get();
    // Two boards from the fixture plus the new one; the check must stop the test, since back() is
    // used next.
    ASSERT_EQ(listed.size(), 3U);
    EXPECT_EQ(listed.back().name, "Link") << "a blank name is saved as the suggested one";
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinboard(listed.back().id));
    EXPECT_FALSE(state->sheet.get());

    // Work has no rule and the request brings none, yet the editor still opens with a row to fill
    // in.
    auto failing = open({boards[1].id, std::nullopt, false});
    failing->editRow(failing->draft.get().rows.front().id, [](SmartRuleDraft::Row& row) { row.value.kinds = {ContentKind::image}; });
    // Set after the first save has finished, so that the failure strikes this one alone.
    store->failOperation("savePinboard");
    failing->save(english);
    main.runUntilIdle();
    EXPECT_TRUE(failing->failed.get());
    // The saving flag comes down after a failure too, so the editor is not left looking busy.
    EXPECT_FALSE(failing->isSaving.get());
    EXPECT_TRUE(state->sheet.get()) << "the sheet stays open";
}

} // namespace
} // namespace tavlo
