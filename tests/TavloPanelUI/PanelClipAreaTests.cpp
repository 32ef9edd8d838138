// The clip area's smaller derived values: number badges, queue positions, hand reordering by
// scope, the focused clip's shape text, the query rebuilt from chips, and details that could not
// be loaded.
#include "PanelControllerTesting.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// Each test puts the panel, queue, organization or preference state in place, then reads the value
// the controller derives from it. Clips are named by small numbers, so an expected order can be
// read as a list of digits. The tables run against a single controller per test, which means that
// state set for one case stays until a later case writes it again; a new case has to set every
// input its result depends on. Only the last test has to run the main executor, because loading a
// detail is a task and the other values are there at once.
std::vector<ClipSummary> numberedResults(std::uint32_t count)
{
    std::vector<ClipSummary> results;
    for (std::uint32_t number = 1; number <= count; ++number)
        results.push_back(summary(number));
    return results;
}

std::vector<ClipID> clips(std::initializer_list<std::uint32_t> numbers)
{
    std::vector<ClipID> ids;
    for (const std::uint32_t number : numbers)
        ids.push_back(clip(number));
    return ids;
}

TEST_F(PanelControllerTest, BadgesGoToTheVisibleClipsInResultOrderElseToTheFirstResults)
{
    // Fourteen results are more than the nine badges, so both limits show: which clips are chosen,
    // and how many.
    panel().results.set(numberedResults(14));
    controller = make();
    struct Case {
        const char* name;
        std::vector<ClipID> visible;
        std::vector<ClipID> numbered;
    };
    // In the second case clips 3 to 14 are visible but reported backwards. The badges follow the
    // results and stop after nine, at clip 11. In the third, clip 20 is not among the fourteen
    // results and is skipped, and the free badges are not filled with clips that are out of view.
    const Case cases[] = {
        {"nothing reported yet", {}, clips({1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"twelve visible, in another order", clips({14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}), clips({3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"one no longer among the results", clips({20, 2, 1}), clips({1, 2})},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        controller->visibleClipIDs.set(testCase.visible);
        EXPECT_EQ(controller->numberedClips(), testCase.numbered);
    }
    panel().results.set(numberedResults(3));
    controller->visibleClipIDs.set({});
    EXPECT_EQ(controller->numberedClips(), clips({1, 2, 3})) << "fewer results than badges";
}

TEST_F(PanelControllerTest, AQueuedClipReportsItsFirstRemainingEntry)
{
    const auto entry = [](std::uint32_t number) {
        return QueueEntry{.id = numberedUUID(100 + number), .clip = clip(number), .payload = std::nullopt, .label = ""};
    };
    // The state is copied, changed and set as a whole, so the fields this test does not name keep
    // their values.
    QueueState state = app->queue->state.get();
    // The cursor at 1 leaves entry 0, clip 1, behind it. Clip 2 remains twice, at indexes 1 and 3,
    // and reports the earlier one.
    state.entries = {entry(1), entry(2), entry(3), entry(2)};
    state.cursor = 1;
    app->queue->state.set(state);
    controller = make();

    EXPECT_EQ(controller->queuePosition(clip(2)), 1);
    EXPECT_EQ(controller->queuePosition(clip(3)), 2);
    EXPECT_EQ(controller->queuePosition(clip(1)), std::nullopt) << "already pasted";
    EXPECT_EQ(controller->queuePosition(clip(9)), std::nullopt);
}

TEST_F(PanelControllerTest, HandReorderingDependsOnTheScope)
{
    // Both boards are sorted by hand, so the rule alone makes the smart one refuse reordering.
    const Pinboard smart{.id = PinboardID(numberedUUID(1)),
                         .name = "Links",
                         .colorToken = std::nullopt,
                         .symbolName = std::nullopt,
                         .sortOrder = 1,
                         .rule = SmartRule::kind(ContentKind::link),
                         .sort = PinboardSort::manual};
    Pinboard manual = smart;
    manual.id = PinboardID(numberedUUID(2));
    manual.rule = std::nullopt;
    // The scope carries only an id, and the rule is found through this list. Id 9 is left out of
    // it for the board not known yet, which allows reordering.
    app->organization->pinboards.set({smart, manual});
    controller = make();
    struct Case {
        const char* name;
        PanelScope scope;
        PinboardSort pinnedSort;
        std::string query;
        bool allows;
    };
    const Case cases[] = {
        {"history", PanelScope::history(), PinboardSort::manual, "", false},
        {"manual pinboard", PanelScope::pinboard(manual.id), PinboardSort::manual, "", true},
        {"smart pinboard", PanelScope::pinboard(smart.id), PinboardSort::manual, "", false},
        {"pinboard not known yet", PanelScope::pinboard(PinboardID(numberedUUID(9))), PinboardSort::manual, "", true},
        {"pinned, by hand", PanelScope::pinned(), PinboardSort::manual, "", true},
        {"pinned, by date", PanelScope::pinned(), PinboardSort::dateAdded, "", false},
        {"snippets browsed", PanelScope::snippets(), PinboardSort::manual, "", true},
        {"snippets searched", PanelScope::snippets(), PinboardSort::manual, "sign", false},
    };
    // All three inputs are written for each case; the pinned sort, for one, would otherwise carry
    // over from the case before.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        panel().panelScope.set(testCase.scope);
        app->preferences->pinnedSort.set(testCase.pinnedSort);
        panel().queryText.set(testCase.query);
        EXPECT_EQ(controller->allowsReorder(), testCase.allows);
    }
}

TEST_F(PanelControllerTest, ShapeTextIsTheFocusedClipsRenderingInTheActiveShapeOnly)
{
    panel().results.set(numberedResults(2));
    panel().focused.set(clip(1));
    controller = make();
    // Clip 2 has a rendering in the active shape too, so its missing text can only come from its
    // not being focused.
    controller->shapePreviews.set(
        {{clip(1), ShapePreview{PasteShape::markdown, "**one**"}}, {clip(2), ShapePreview{PasteShape::markdown, "**two**"}}});
    struct Case {
        const char* name;
        ClipID clip;
        std::optional<PasteShape> active;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"focused, same shape", clip(1), PasteShape::markdown, "**one**"},
        {"not focused", clip(2), PasteShape::markdown, std::nullopt},
        {"original shape", clip(1), PasteShape::original, std::nullopt},
        {"no shape", clip(1), std::nullopt, std::nullopt},
        {"rendered for another shape", clip(1), PasteShape::plainText, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        panel().activeShape.set(testCase.active);
        EXPECT_EQ(controller->shapeText(testCase.clip), testCase.text);
    }
}

TEST_F(PanelControllerTest, TypingRebuildsTheQueryWithItsChipsFirstAndKeepsTheSnippetWhenNothingChanged)
{
    controller = make();
    panel().queryText.set("sort:new ");
    // The range covers the eight characters of "sort:new" and not the space after it. That space
    // is what makes the word a chip.
    panel().tokens.set({QueryToken::sort(SearchSort::recency, {0, 8})});
    const SnippetID focused(numberedUUID(4));
    controller->focusedSnippetID.set(focused);
    controller->selectAllArmed = true;

    // The chip joined with an empty typed text gives "sort:new " again. The query is therefore
    // unchanged and the snippet keeps its focus, while the armed select-all ends regardless.
    controller->updateQuery("");
    EXPECT_EQ(panel().queryText.get(), "sort:new ") << "an empty typed text keeps the chip";
    EXPECT_EQ(controller->focusedSnippetID.get(), focused);
    EXPECT_FALSE(controller->selectAllArmed);

    controller->updateQuery("mail");
    EXPECT_EQ(panel().queryText.get(), "sort:new mail");
    EXPECT_EQ(controller->focusedSnippetID.get(), std::nullopt);
    EXPECT_FALSE(controller->keyMapContext(ui::LayoutDirection::leftToRight).isQueryEmpty);
}

TEST_F(PanelControllerTest, ADetailThatCannotBeReadLeavesNoEntry)
{
    panel().results.set(numberedResults(1));
    controller = make();
    bool done = false;
    // The controller and the flag are passed as parameters because a coroutine copies those into
    // its frame, whereas captures stay in the lambda object. The flag is a local of the test, so
    // the task has to finish before the test returns.
    const auto load = [](std::shared_ptr<PanelController> panelController, bool* finished) -> Task<void> {
        co_await panelController->loadDetail(clip(42));
        *finished = true;
    };
    spawnDetached(main, load(controller, &done));
    main.runUntilIdle();
    // Without this check a load still waiting would pass as well, since it has no entry either.
    EXPECT_TRUE(done);
    EXPECT_FALSE(controller->details.contains(clip(42)));
}

} // namespace
} // namespace tavlo::testing
