// Drops on the scope bar: the rule as a table of payloads and tabs (Ctrl's move rule included),
// what each tab takes, reading the payload out of providers (pinboard over clips over text, bad
// data skipped), the shared drag feedback on virtual time, every outcome carried out on fakes,
// the add button's new pinboard, and the pinboard reference's bytes.
#include "PanelCommandTesting.h"
#include "ScopeBoards.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/DragDrop/DropInfo.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Organization/NewPinboardDropHandler.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Organization/PinboardDragReference.h"
#include "TavloPanelUI/Scope/ScopeDragState.h"
#include "TavloPanelUI/Scope/ScopeDropHandler.h"
#include "TavloPanelUI/Scope/ScopeDropRule.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

using Rule = ScopeDropRule;

// The sort orders 1 to 4 match the board numbers, so in sorted order A, B, C and S sit at indices
// 0, 1, 2 and 3. The reorder rows below count on this: the smart board comes last and does not
// shift the index of a manual one.
const Pinboard manualA = board(1, "A", 1);
const Pinboard manualB = board(2, "B", 2);
const Pinboard manualC = board(3, "C", 3);
const Pinboard smartS = board(4, "S", 4, true);
// Initialised after the four boards because namespace-scope objects in one file are constructed
// top to bottom; it holds copies of them. Moving it above them would copy boards that are not
// constructed yet.
const std::vector<Pinboard> boards{manualA, manualB, manualC, smartS};

// Calls the rule directly, with no panel, executor or store, so every input that decides an
// outcome is a column of the table: payload, tab, list of boards, scope on show and the Ctrl key.
TEST(ScopeDropRuleTest, DecidesEachPayloadOnEachTab)
{
    // Two clips, so a row shows whether an outcome carries the whole payload, as Pin and Add do,
    // or just its first clip, as NewSnippet does.
    const Rule::Payload clips = Rule::Clips{{clip(1), clip(2)}};
    // An empty clip list is still a clips payload. It separates the two negative answers: on a
    // smart pinboard it is refused, on Pinned, Snippets or a manual pinboard it is ignored.
    const Rule::Payload none = Rule::Clips{};
    const Rule::Payload text = Rule::Text{"hello"};
    struct Case {
        const char* name;
        Rule::Payload payload;
        ScopeItem tab;
        PanelScope current;
        bool ctrl;
        // Refuse and Ignore are different outcomes and must not be merged: clips or text on a
        // smart pinboard give Refuse, while a payload that merely has no meaning on a tab gives
        // Ignore.
        Rule::Outcome expected;
    };
    const PanelScope history = PanelScope::history();
    // The last field of Add is the board the clips leave. It is set when Ctrl is held and the
    // scope on show is a manual pinboard other than the target; otherwise the clips are just
    // added. The index in Reorder is the place in the list once the dragged board is taken out: A
    // on C leaves B, C, and index 2 puts A behind C, while C on A leaves A, B, and index 0 puts C
    // in front.
    const std::vector<Case> cases{
        {"clips on Pinned pin", clips, ScopeItem::pinned(), history, false, Rule::Pin{{clip(1), clip(2)}}},
        {"clips on History", clips, ScopeItem::history(), history, false, Rule::Ignore{}},
        {"clips on Snippets: the first", clips, ScopeItem::snippets(), history, false, Rule::NewSnippet{clip(1), std::nullopt}},
        {"text on Snippets", text, ScopeItem::snippets(), history, false, Rule::NewSnippet{std::nullopt, "hello"}},
        {"text on a pinboard", text, ScopeItem::of(manualB), history, false, Rule::Ignore{}},
        {"text on Pinned", text, ScopeItem::pinned(), history, false, Rule::Ignore{}},
        {"anything on a smart pinboard", none, ScopeItem::of(smartS), history, false, Rule::Refuse{}},
        {"text on a smart pinboard", text, ScopeItem::of(smartS), history, false, Rule::Refuse{}},
        {"no clips on Pinned", none, ScopeItem::pinned(), history, false, Rule::Ignore{}},
        {"no clips on Snippets", none, ScopeItem::snippets(), history, false, Rule::Ignore{}},
        {"no clips on a pinboard", none, ScopeItem::of(manualB), history, false, Rule::Ignore{}},
        {"clips copied while History shows", clips, ScopeItem::of(manualB), history, true,
         Rule::Add{{clip(1), clip(2)}, manualB.id, std::nullopt}},
        {"clips copied from A without Ctrl", clips, ScopeItem::of(manualB), PanelScope::pinboard(manualA.id), false,
         Rule::Add{{clip(1), clip(2)}, manualB.id, std::nullopt}},
        {"Ctrl moves from A shown", clips, ScopeItem::of(manualB), PanelScope::pinboard(manualA.id), true,
         Rule::Add{{clip(1), clip(2)}, manualB.id, manualA.id}},
        {"Ctrl onto the board shown only adds", clips, ScopeItem::of(manualB), PanelScope::pinboard(manualB.id), true,
         Rule::Add{{clip(1), clip(2)}, manualB.id, std::nullopt}},
        {"Ctrl from a smart board shown only adds", clips, ScopeItem::of(manualB), PanelScope::pinboard(smartS.id), true,
         Rule::Add{{clip(1), clip(2)}, manualB.id, std::nullopt}},
        {"A on C", Rule::Board{manualA.id}, ScopeItem::of(manualC), history, false, Rule::Reorder{manualA.id, 2}},
        {"C on A", Rule::Board{manualC.id}, ScopeItem::of(manualA), history, false, Rule::Reorder{manualC.id, 0}},
        {"A on B", Rule::Board{manualA.id}, ScopeItem::of(manualB), history, false, Rule::Reorder{manualA.id, 1}},
        {"a tab on itself", Rule::Board{manualA.id}, ScopeItem::of(manualA), history, false, Rule::Ignore{}},
        {"manual on smart", Rule::Board{manualA.id}, ScopeItem::of(smartS), history, false, Rule::Ignore{}},
        {"smart on manual", Rule::Board{smartS.id}, ScopeItem::of(manualA), history, false, Rule::Ignore{}},
        {"a tab on Pinned", Rule::Board{manualA.id}, ScopeItem::pinned(), history, false, Rule::Ignore{}},
        {"a tab on Snippets", Rule::Board{manualA.id}, ScopeItem::snippets(), history, false, Rule::Ignore{}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Rule::outcome(each.payload, each.tab, boards, each.current, each.ctrl), each.expected);
    }
}

// A drop that offers the given type names. The loader answers the same bytes whichever type is
// asked for, so these drops differ by their type names alone; they suit validation and hovering,
// whereas a test that reads a payload needs a loader with real encoded bytes.
ui::DropInfo carrying(std::vector<std::string> types)
{
    return ui::DropInfo({}, std::move(types), [](const std::string&) { return std::optional<std::string>(""); });
}

// Handlers for different tabs are built on demand and share one controller and one drag state, as
// the tabs of one bar do. What one handler does on hover can therefore be read from the same state
// after another handler has acted.
class ScopeDropHandlerTest : public PanelCommandTest {
protected:
    ScopeDropHandlerTest()
    {
        openOver(numberedClips(3));
        // This fills the model's observable list and writes nothing to the organization store. A
        // test that reads memberships back from the store first has to save the boards there.
        app->organization->pinboards.set(boards);
    }

    ScopeDropHandler handler(ScopeItem item) const { return ScopeDropHandler{std::move(item), controller, drag}; }

    // Googletest constructs a new fixture object for each test, so hover targets, countdowns and
    // refusals do not carry over from one test to the next.
    std::shared_ptr<ScopeDragState> drag = std::make_shared<ScopeDragState>();
};

TEST_F(ScopeDropHandlerTest, TakesWhatEachTabAccepts)
{
    const std::string clipType(ClipDragReference::typeName);
    const std::string boardType(PinboardDragReference::typeName);
    const std::string textType(ScopeDropRule::plainTextType);
    // The order of the tabs is the order of the booleans in each row below: manual A, smart S,
    // History, Pinned, Snippets. Adding or moving a tab means changing every row.
    const std::vector<ScopeItem> tabs{ScopeItem::of(manualA), ScopeItem::of(smartS), ScopeItem::history(), ScopeItem::pinned(),
                                      ScopeItem::snippets()};
    // The first row shows the precedence of types: with a pinboard reference present, Pinned and
    // Snippets decline although the same drop also offers clips. The smart board accepts that row
    // but declines clips with text, since it can take part in reordering but has no members of its
    // own to add to.
    const std::vector<std::pair<std::vector<std::string>, std::vector<bool>>> rows{
        {{boardType, clipType}, {true, true, false, false, false}},
        {{clipType, textType}, {true, false, false, true, true}},
        {{textType}, {false, false, false, false, true}},
    };
    for (const auto& [types, expected] : rows) {
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            // The trace names a row by its first type, so a row needs at least one.
            SCOPED_TRACE(types.front() + " on tab " + std::to_string(index));
            EXPECT_EQ(handler(tabs[index]).validateDrop(carrying(types)), expected[index]);
        }
    }
}

// Time is virtual here: nothing fires until advance is called, which lets the test stand one
// millisecond before and exactly on each deadline. The steps share one drag state, so their order
// matters.
TEST_F(ScopeDropHandlerTest, SpringsOpenAfterHoveringAndRefusesForASecond)
{
    const ui::DropInfo clips = carrying({std::string(ClipDragReference::typeName)});
    const PanelScope scopeB = PanelScope::pinboard(manualB.id);
    const ScopeDropHandler onB = handler(ScopeItem::of(manualB));

    onB.dropEntered(clips);
    EXPECT_EQ(drag->dropTarget.get(), scopeB);
    EXPECT_EQ(drag->springLoading.get(), scopeB);
    // 599 ms and then 1 ms pin the delay to exactly 600 ms; a shorter countdown would already have
    // switched the panel at the first check.
    advance(Duration::milliseconds(599));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
    advance(Duration::milliseconds(1));
    EXPECT_EQ(panel().panelScope.get(), scopeB) << "0.6 s of hovering opens the tab";
    EXPECT_EQ(drag->springLoading.get(), std::nullopt);

    // Back to History, so that a second switch to B would be visible in the scope.
    panel().setPanelScope(PanelScope::history());
    onB.dropEntered(clips);
    advance(Duration::milliseconds(300));
    onB.dropExited(clips);
    EXPECT_EQ(drag->dropTarget.get(), std::nullopt);
    // 300 ms of hovering and 400 ms after leaving make 700 ms, which is past the 600 ms deadline;
    // a switch that ignored the exit would have shown by now.
    advance(Duration::milliseconds(400));
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history()) << "leaving early cancels the switch";

    onB.dropEntered(clips);
    advance(Duration::milliseconds(300));
    onB.dropExited(clips);
    // The second entry comes 300 ms after the first, and the check follows 300 ms later: 600 ms
    // from the first entry but just 300 ms from the second. A countdown restarted on re-entry
    // would not open the tab until 900 ms.
    onB.dropEntered(clips);
    advance(Duration::milliseconds(300));
    EXPECT_EQ(panel().panelScope.get(), scopeB) << "re-entered: the first countdown opens it at its own end";

    // Snippets does take clips, making a new snippet of the first, so the missing countdown is due
    // to the tab and not to the payload.
    const ScopeDropHandler onSnippets = handler(ScopeItem::snippets());
    onSnippets.dropEntered(clips);
    EXPECT_EQ(drag->springLoading.get(), std::nullopt) << "Snippets never springs open";

    const ScopeDropHandler onSmart = handler(ScopeItem::of(smartS));
    // Entering a smart board marks it as refusing instead of making it the drop target. No virtual
    // time passes during the calls that follow, so the 999 ms and 1 ms below are counted from this
    // entry and put the end of the mark at exactly one second.
    onSmart.dropEntered(clips);
    EXPECT_EQ(drag->refusing.get(), PanelScope::pinboard(smartS.id));
    EXPECT_NE(drag->dropTarget.get(), PanelScope::pinboard(smartS.id));
    EXPECT_EQ(onSmart.dropUpdated(clips), ui::DropOperation::forbidden);
    EXPECT_FALSE(onSmart.performDrop(clips));
    advance(Duration::milliseconds(999));
    EXPECT_EQ(drag->refusing.get(), PanelScope::pinboard(smartS.id));
    advance(Duration::milliseconds(1));
    EXPECT_EQ(drag->refusing.get(), std::nullopt);
}

// Both parameters are taken by value because the coroutine runs later on the executor: its frame
// keeps the store alive and owns the boards. With references, the braced list at the call site
// would be gone before the body read it. The saves are awaited one after the other, so they reach
// the store in the given order.
Task<void> saveBoards(std::shared_ptr<FakeOrganizationStore> store, std::vector<Pinboard> saved)
{
    for (Pinboard& each : saved)
        co_await store->savePinboard(each);
}

TEST_F(ScopeDropHandlerTest, CarriesOutEveryOutcome)
{
    spawnDetached(main, saveBoards(organizationStore, {manualA, manualB}));
    main.runUntilIdle();
    // Runs one outcome to its end: apply is spawned on the main executor, and draining that
    // executor makes the effects visible on the next line. Each outcome names its own target, so
    // the tab of the handler used here, Pinned, does not decide where clips go.
    const auto apply = [&](Rule::Outcome outcome) {
        spawnDetached(main, handler(ScopeItem::pinned()).apply(std::move(outcome)));
        main.runUntilIdle();
    };
    apply(Rule::Pin{{clip(1)}});
    const std::vector<ClipSummary> live = clips->live();
    // The result of find is read directly, so clip 1 has to be among the live clips; the fixture
    // opens the panel over three numbered clips to provide it.
    EXPECT_TRUE(std::ranges::find(live, clip(1), &ClipSummary::id)->isPinned);

    apply(Rule::Add{{clip(2), clip(3)}, manualA.id, std::nullopt});
    EXPECT_EQ(organizationStore->members(manualA.id), (std::vector{clip(2), clip(3)}));
    // Clip 2 is already in A from the step before. Naming A as the source turns the add into a
    // move, so B ends with clip 2 and A keeps clip 3.
    apply(Rule::Add{{clip(2)}, manualB.id, manualA.id});
    EXPECT_EQ(organizationStore->members(manualB.id), std::vector{clip(2)});
    EXPECT_EQ(organizationStore->members(manualA.id), std::vector{clip(3)}) << "moved out of the source";

    apply(Rule::NewSnippet{clip(3), std::nullopt});
    // An assertion that ends the test here, because the next lines dereference the editor's value.
    ASSERT_TRUE(controller->organization->snippetEditor.get());
    EXPECT_EQ(controller->organization->snippetEditor.get()->body, "clip 3");
    EXPECT_EQ(controller->organization->snippetEditor.get()->title, "");
    EXPECT_TRUE(controller->organization->isNewSnippet.get());
    // The editor from the previous step is still open, so this also shows that a second new
    // snippet replaces its content.
    apply(Rule::NewSnippet{std::nullopt, "typed"});
    EXPECT_EQ(controller->organization->snippetEditor.get()->body, "typed");

    const std::vector<Pinboard> before = app->organization->pinboards.get();
    apply(Rule::Refuse{});
    apply(Rule::Ignore{});
    EXPECT_EQ(app->organization->pinboards.get(), before);
    // The list is set anew with three manual boards at sort orders 1, 2 and 3. Taking A out leaves
    // B and C, index 2 is the end, and the new sort order is one more than C's: 3 + 1 = 4.
    app->organization->pinboards.set({manualA, manualB, manualC});
    apply(Rule::Reorder{manualA.id, 2});
    const std::vector<Pinboard> after = app->organization->pinboards.get();
    const auto sortOf = [&](const PinboardID& id) { return std::ranges::find(after, id, &Pinboard::id)->sortOrder; };
    EXPECT_EQ(sortOf(manualA.id), 4) << "A dropped on C goes after C";
}

TEST_F(ScopeDropHandlerTest, TheAddButtonOpensANewPinboardForTheDroppedClipsInOrder)
{
    // The order 3, 1, 2 is neither ascending nor descending, so sorting the clips anywhere on the
    // way to the editor would show.
    const ClipDragReference reference{{clip(3), clip(1), clip(2)}};
    const std::string clipType(ClipDragReference::typeName);
    // The loader captures the reference by reference, so the reference is declared first and
    // outlives the drop.
    const ui::DropInfo dropped({}, {clipType}, [&](const std::string&) { return std::optional(reference.encoded()); });
    const NewPinboardDropHandler add{controller->organization, &main};
    EXPECT_TRUE(add.validateDrop(dropped));
    EXPECT_FALSE(add.validateDrop(carrying({std::string(PinboardDragReference::typeName)})));
    EXPECT_TRUE(add.performDrop(dropped));
    // performDrop answers before the editor is checked; the executor is drained first so that the
    // work it started there has finished.
    main.runUntilIdle();
    const OrganizationUIState::PinboardEditing expected{OrganizationUIState::NewPinboard{{clip(3), clip(1), clip(2)}}};
    EXPECT_EQ(controller->organization->pinboardEditor.get(), expected);
}

// A load that finishes without waiting for anything. Passing nullopt plays a provider that
// advertises a type but has no data to give.
Task<std::optional<std::string>> ready(std::optional<std::string> bytes)
{
    co_return bytes;
}

ui::ItemProvider provider(std::vector<std::pair<std::string_view, std::optional<std::string>>> representations)
{
    ui::ItemProvider made;
    // Each loader copies its bytes. The parameter is destroyed when this function returns, while
    // the loaders run later, when the payload is read.
    for (auto& [type, bytes] : representations)
        made.registerRepresentation(std::string(type), ui::ItemProvider::Visibility::ownProcess, [bytes] { return ready(bytes); });
    return made;
}

// Precedence goes by kind and not by position: a pinboard in the last provider beats clips and
// text in earlier ones. Data that cannot be decoded counts as absent, so the search falls through
// to the next provider or the next kind.
TEST(LoadPinboardDragReferenceTest, PinboardOverClipsOverTextSkippingBadData)
{
    const std::string_view boardType = PinboardDragReference::typeName;
    const std::string_view clipType = ClipDragReference::typeName;
    const std::string_view textType = ScopeDropRule::plainTextType;
    const std::string boardB = PinboardDragReference{manualB.id}.encoded();
    const std::string clips12 = ClipDragReference{{clip(1), clip(2)}}.encoded();
    const std::string clips1 = ClipDragReference{{clip(1)}}.encoded();
    struct Case {
        const char* name;
        std::vector<ui::ItemProvider> providers;
        std::optional<Rule::Payload> expected;
    };
    // In the third row the clips of the providers are joined in order without removing duplicates:
    // 1, 2, then nothing from the undecodable list, then 1 again. In the row with an empty clip
    // list the data decodes, yet the answer is no payload instead of an empty Clips.
    const std::vector<Case> cases{
        {"text, clips, then a board: the board",
         {provider({{textType, "t"}}), provider({{clipType, clips12}}), provider({{boardType, boardB}})},
         Rule::Board{manualB.id}},
        {"undecodable board, then clips",
         {provider({{boardType, "{\"pinboard\":{\"uuid\":\"no\"}}"}}), provider({{clipType, clips12}})},
         Rule::Clips{{clip(1), clip(2)}}},
        {"clips of every provider, twice stays twice",
         {provider({{clipType, clips12}}), provider({{clipType, "[]"}}), provider({{clipType, clips1}})},
         Rule::Clips{{clip(1), clip(2), clip(1)}}},
        {"no data, then text", {provider({{clipType, std::nullopt}}), provider({{textType, "hello"}})}, Rule::Text{"hello"}},
        {"invalid UTF-8 skipped", {provider({{textType, "\xff\xfe"}}), provider({{textType, "fine"}})}, Rule::Text{"fine"}},
        {"an empty clip list is no clips", {provider({{clipType, "{\"clips\":[]}"}})}, std::nullopt},
        {"nothing usable", {provider({{"public.png", "x"}})}, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ManualExecutor executor;
        // Two levels of optional: the outer one is empty until the coroutine has finished, the
        // inner one is empty when it finished without finding a payload. The assertion below
        // checks the outer level, so a load that never completes is not mistaken for nothing
        // usable.
        std::optional<std::optional<Rule::Payload>> answer;
        // A coroutine lambda without captures. Parameters are copied into the coroutine's frame,
        // whereas captures would stay in the lambda object and depend on its lifetime. The pointer
        // refers to a local that lives until the executor has been drained.
        const auto run = [](std::vector<ui::ItemProvider> providers, std::optional<std::optional<Rule::Payload>>* into) -> Task<void> {
            *into = co_await loadPinboardDragReference(std::move(providers));
        };
        spawnDetached(executor, run(each.providers, &answer));
        executor.runUntilIdle();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, each.expected);
    }
}

TEST(PinboardDragReferenceTest, IsOneObjectWithOneKeyForThisProcessOnly)
{
    const PinboardDragReference reference{manualB.id};
    // The comparison is on the exact text, so a space, a second key or another key order would
    // fail. Decoding is just as strict about the key: with a capital P it gives nothing.
    EXPECT_EQ(reference.encoded(), "{\"pinboard\":{\"uuid\":\"" + manualB.id.uuid().uuidString() + "\"}}");
    EXPECT_EQ(PinboardDragReference::decoded(reference.encoded()), reference);
    EXPECT_EQ(PinboardDragReference::decoded("{\"Pinboard\":{\"uuid\":\"" + manualB.id.uuid().uuidString() + "\"}}"), std::nullopt);
    // The type appears among the provider's own names but not among the public ones, which is what
    // keeps the reference inside this process.
    const ui::ItemProvider offered = reference.itemProvider();
    EXPECT_EQ(offered.typeNames(), std::vector<std::string>{std::string(PinboardDragReference::typeName)});
    EXPECT_TRUE(offered.publicTypeNames().empty()) << "another application is offered nothing";
}

} // namespace
} // namespace tavlo::testing
