// The behaviour every clip cell shares: masking, the seconds left, the screen-reader label part by
// part, what a click does with each modifier and click preference, and what a drag carries.
#include "PanelControllerTesting.h"

#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TestSupport/PendingTask.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/Drag/ClipDragLoad.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// Publishes clips 1 to 4, with the texts "clip 1" to "clip 4", and builds a controller over them.
// The fixture keeps its own copy of the summaries in results, and chrome() reads that copy. A test
// that changes an entry must set panel().results again if the panel model is to see the change
// too.
class ClipChromeTest : public PanelControllerTest {
protected:
    ClipChromeTest()
    {
        // Clip numbers start at 1, so clip N sits at results[N - 1].
        for (std::uint32_t number : {1, 2, 3, 4})
            results.push_back(summary(number, "clip " + std::to_string(number)));
        panel().results.set(results);
        controller = make();
    }

    // Builds a new chrome on each call, so it shows results as they are at that moment. The number
    // must be 1 to 4, as the index is not checked.
    ClipChrome chrome(std::uint32_t number, std::optional<ClipCellState> state = std::nullopt)
    {
        return ClipChrome::make(controller, results[number - 1], std::move(state));
    }
    // The part of the label that comes from the clip itself, without a detail. The expectations
    // add to it what the chrome appends, so they do not depend on the descriptor's own wording.
    std::string descriptorLabel(const ClipSummary& clip, const Locale& locale)
    {
        return ClipDescriptor(clip, std::nullopt, *controller->previewCache).accessibilityLabel(locale, time.now());
    }

    std::vector<ClipSummary> results;
};

TEST_F(ClipChromeTest, MaskingAndSecondsUntilExpiry)
{
    // A one-time code counts as unmasked here, just like an ordinary clip; sensitive and concealed
    // clips need the reveal.
    for (const auto& [sensitivity, masked] : {std::pair{Sensitivity::none, false}, std::pair{Sensitivity::oneTimeCode, false},
                                              std::pair{Sensitivity::sensitive, true}, std::pair{Sensitivity::concealed, true}}) {
        results[0].sensitivity = sensitivity;
        EXPECT_EQ(chrome(1).needsReveal(), masked) << static_cast<int>(sensitivity);
    }
    const Timestamp now = time.now();
    struct Case {
        std::optional<std::int64_t> expiresInMilliseconds;
        std::optional<std::int64_t> seconds;
    };
    // Part seconds round up: 200 ms left shows 1, and 1001 ms shows 2. An expiry that has passed
    // stays at 0 instead of going negative, and a clip without one gives no number, which is not
    // the same as 0.
    for (const Case& testCase :
         {Case{200, 1}, Case{1000, 1}, Case{1001, 2}, Case{-3000, 0}, Case{0, 0}, Case{std::nullopt, std::nullopt}}) {
        results[0].expiresAt =
            testCase.expiresInMilliseconds ? std::optional(Timestamp(now.milliseconds + *testCase.expiresInMilliseconds)) : std::nullopt;
        // The message prints -1 for the case without an expiry; no other case uses that offset.
        EXPECT_EQ(chrome(1).secondsUntilExpiry(now), testCase.seconds) << testCase.expiresInMilliseconds.value_or(-1);
    }
}

TEST_F(ClipChromeTest, TheLabelListsThePanelsFactsInOrder)
{
    // A reference into the fixture's copy, so the changes below, and the later assignment of a
    // whole new summary, reach the next chrome(1).
    ClipSummary& clip = results[0];
    clip.isPinned = true;
    clip.isLocked = true;
    ClipCellState state;
    state.boards = {namedBoard(1, "Work"), namedBoard(2, "Travel")};
    state.queuePosition = 3;
    state.isBest = true;
    const Locale english("en_US");
    const std::string base = descriptorLabel(clip, english);
    // The order is fixed: pinned, boards, locked, queue position, best match. Two boards are
    // joined by the locale's word for "and", not by a comma, which separates the parts.
    EXPECT_EQ(chrome(1, state).accessibilityLabel(english, time.now()),
              base + ", pinned, on Work and Travel, locked, in queue position 3, best match");
    const Locale turkish("tr_TR");
    // Whole phrases change with the locale, not just single words: the queue number stands inside
    // its Turkish phrase, and "ve" joins the boards.
    EXPECT_EQ(chrome(1, state).accessibilityLabel(turkish, time.now()),
              descriptorLabel(clip, turkish) + ", sabitlenmiş, şu panolarda: Work ve Travel, kilitli, kuyrukta 3. sırada, en iyi eşleşme")
        << "the list in the locale's words";

    // The first tag only, and only with a loaded detail; then edited, position and order last.
    clip = summary(1, "clip 1");
    clip.isEdited = true;
    ClipDetail detail{.summary = clip};
    detail.tags = {Tag{TagID(numberedUUID(1)), "alpha", std::nullopt}, Tag{TagID(numberedUUID(2)), "beta", std::nullopt}};
    // Replaces the whole state, so the boards, the queue position and the best match set above no
    // longer appear in the label.
    state = ClipCellState{.position = 4, .detail = detail};
    state.order = 2;
    // The descriptor gets the same detail as the chrome, since the detail may change the clip's
    // own part of the label as well. Of the two tags, "beta" must not show up.
    EXPECT_EQ(chrome(1, state).accessibilityLabel(english, time.now()),
              ClipDescriptor(clip, detail, *controller->previewCache).accessibilityLabel(english, time.now())
                  + ", #alpha, edited, position 4, selected 2");
    EXPECT_EQ(chrome(1, ClipCellState{}).accessibilityLabel(english, time.now()), descriptorLabel(clip, english) + ", edited")
        << "no detail: no tag";

    // Marks clip 1 as a sample through the onboarding model, not through its summary. The new part
    // goes before "edited".
    app->onboarding->sampleClips.set({clip.id});
    EXPECT_EQ(chrome(1, ClipCellState{}).accessibilityLabel(english, time.now()), descriptorLabel(clip, english) + ", sample clip, edited");
}

TEST_F(ClipChromeTest, ClicksByModifierAndPreference)
{
    using Mods = ui::EventModifiers;
    // One click on clip 3: the click count, the keys and the preference go in, and the selection
    // and the focus afterwards are compared. An empty selection means that the click cleared clip
    // 2.
    struct Case {
        const char* name;
        int count;
        Mods modifiers;
        ClickBehavior preference;
        std::unordered_set<ClipID> selection;
        std::optional<ClipID> focused;
    };
    // Clip 1 is focused and clip 2 selected before each click on clip 3.
    const Case cases[] = {
        {"Ctrl toggles", 1, Mods::ctrl, ClickBehavior::select, {clip(2), clip(3)}, clip(3)},
        {"Ctrl+Shift toggles too", 1, Mods::ctrl | Mods::shift, ClickBehavior::select, {clip(2), clip(3)}, clip(3)},
        {"Shift selects the range from the anchor", 1, Mods::shift, ClickBehavior::select, {clip(1), clip(2), clip(3)}, clip(3)},
        {"a single click focuses", 1, {}, ClickBehavior::select, {}, clip(3)},
        {"a single click pastes by preference", 1, {}, ClickBehavior::paste, {}, clip(3)},
        {"a double click pastes", 2, {}, ClickBehavior::select, {}, clip(3)},
    };
    // Each case sets focus, selection and preference again, because the click before it changed
    // the panel.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The focused clip is the anchor of a Shift click: from clip 1 to clip 3 the range takes
        // in clip 2 as well, whether it was selected or not.
        panel().focusClip(clip(1));
        panel().setSelection({clip(2)});
        app->preferences->clickBehavior.set(testCase.preference);
        // Put back to false so that the check below proves this click asked for the focus, and not
        // the one in an earlier case.
        controller->queryFocused.set(false);
        chrome(3).handleClick(testCase.count, testCase.modifiers);
        EXPECT_EQ(panel().selection.get(), testCase.selection);
        EXPECT_EQ(panel().focused.get(), testCase.focused);
        EXPECT_TRUE(controller->queryFocused.get()) << "every click asks the query field for the focus";
        // Lets work queued by this click finish, so that it cannot run in the middle of the next
        // case.
        main.runUntilIdle();
    }
}

TEST_F(ClipChromeTest, DragsCarryTheSelectionInOrderOrTheClipAlone)
{
    // The selection is an unordered set, so the order is set separately. The order 3, 1, 2 is not
    // sorted, so a drag that sorted its clips by number would fail here.
    panel().setSelection({clip(3), clip(1), clip(2)});
    panel().selectionOrder.set({clip(3), clip(1), clip(2)});
    EXPECT_EQ(chrome(1).dragClipIDs(), (std::vector<ClipID>{clip(3), clip(1), clip(2)}));
    EXPECT_EQ(chrome(4).dragClipIDs(), (std::vector<ClipID>{clip(4)})) << "an unselected clip goes alone";
    // The order is not set again: clips 3 and 2 are no longer selected and must not come along
    // from the earlier one.
    panel().setSelection({clip(1)});
    EXPECT_EQ(chrome(1).dragClipIDs(), (std::vector<ClipID>{clip(1)}));
}

TEST_F(ClipChromeTest, TheProviderPerModifierSetAndNoPrivateTypeForOthers)
{
    panel().setSelection({clip(2), clip(1)});
    panel().selectionOrder.set({clip(2), clip(1)});
    // Loading is asynchronous: the task has to run on the main executor until it is idle before
    // its result can be read.
    const auto text = [&](const ui::ItemProvider& provider) -> std::optional<std::string> {
        Pending<std::optional<std::string>> loading(main, provider.load("text/plain;charset=utf-8"));
        main.runUntilIdle();
        return loading.result();
    };
    using Mods = ui::EventModifiers;
    struct Case {
        const char* name;
        std::uint32_t cell;
        Mods held;
        std::optional<std::string> expected;
    };
    // What the panel model makes of a merge and of the clip in its resolved shape (the design
    // model renders neither, so the stored previews would show a wrong path).
    const auto answer = [&](Task<std::optional<std::string>> task) {
        Pending<std::optional<std::string>> running(main, std::move(task));
        main.runUntilIdle();
        return running.result();
    };
    // The expected text comes from the panel model, with the separator from the preferences and in
    // selection order, so the test checks which path the provider takes and not how a merge reads.
    const std::optional<std::string> merged = answer(panel().mergedText(
        {clip(2), clip(1)}, MergeOptions{app->preferences->mergeSeparator.get().separator(), MergeOptions::Order::selection}));
    // Clip 3 is results[2]; its shape is resolved by the same call that the panel offers for its
    // clips.
    const std::optional<std::string> shaped = answer(panel().renderShape(clip(3), panel().shapes().resolve(results[2]).shape));
    // Clips 2 and 1 are selected, so a drag from cell 1 carries both and one from cell 3 carries
    // clip 3 alone. That is why Shift has nothing to merge in cell 3 and Alt decides instead.
    const Case cases[] = {
        {"as stored", 1, {}, "clip 2\nclip 1"},
        {"Shift merges the selection", 1, Mods::shift, merged},
        {"Shift with one clip falls through to Alt", 3, Mods::shift | Mods::alt, shaped},
        {"Alt alone: the resolved shape", 3, Mods::alt, shaped},
        {"one clip as stored", 3, {}, "clip 3"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ui::ItemProvider provider = chrome(testCase.cell).itemProvider(testCase.held);
        // The reference type can be asked for by name but is not among the public names, so other
        // programs are not told of it.
        EXPECT_EQ(provider.publicTypeNames(), std::vector<std::string>{"text/plain;charset=utf-8"});
        EXPECT_TRUE(provider.hasType(ClipDragReference::typeName));
        EXPECT_EQ(text(provider), testCase.expected);
        EXPECT_EQ(controller->dragState->clips.get(), chrome(testCase.cell).dragClipIDs()) << "the drag is recorded";
    }
    // Only clip 1 becomes sensitive. Clip 2 is dragged along unchanged, yet the provider made from
    // cell 1 offers no public type at all.
    results[0].sensitivity = Sensitivity::sensitive;
    panel().results.set(results);
    const ui::ItemProvider masked = chrome(1).itemProvider({});
    EXPECT_TRUE(masked.publicTypeNames().empty()) << "a masked clip offers no text";
    Pending<std::optional<std::string>> reference(main, masked.load(std::string(ClipDragReference::typeName)));
    main.runUntilIdle();
    // The reference still lists both clips, the masked one included, in selection order.
    EXPECT_EQ(ClipDragReference::decoded(reference.result().value()), (ClipDragReference{{clip(2), clip(1)}}));
}

// A clip marked sensitive after a merged drag began leaves the merge when its text loads, in the
// drag the view framework starts and in the desktop's drag alike; with none left, no text.
TEST_F(ClipChromeTest, AMergedDragAsksEachClipsSensitivityAgainWhenItsTextLoads)
{
    panel().setSelection({clip(2), clip(1)});
    panel().selectionOrder.set({clip(2), clip(1)});
    const MergeOptions options{app->preferences->mergeSeparator.get().separator(), MergeOptions::Order::selection};
    const auto wait = [&](Task<std::optional<std::string>> task) {
        Pending<std::optional<std::string>> running(main, std::move(task));
        main.runUntilIdle();
        return running.result();
    };
    // The design model renders the clips it holds (it merges none: the clips' texts stand in).
    panel().previewData->clips = results;
    // Made while both clips are still shareable. The same provider is loaded three times below, so
    // a sensitivity remembered from this point would show up as a wrong text.
    const ui::ItemProvider provider = chrome(1).itemProvider(ui::EventModifiers::shift);
    // The desktop drag's side of the same merge. This entry is not changed again either, and keeps
    // naming both clips.
    const ClipDragPlan::Entry merged{.kind = ClipDragPlan::Entry::Kind::merged, .clips = {clip(2), clip(1)}};
    // Loads anew on each call and returns the data of the first loaded pair. An empty result
    // becomes nullopt, so that it can be compared with what the provider returns.
    const auto dragged = [&] {
        Pending<ClipDragPlan::Loaded> loading(main, loadClipDragData(app, PasteShape::original, options.separator, merged));
        main.runUntilIdle();
        const ClipDragPlan::Loaded loaded = loading.result();
        return loaded.empty() ? std::nullopt : std::optional(loaded.front().second);
    };
    const std::optional<std::string> both = wait(provider.load("text/plain;charset=utf-8"));
    // Without this check two missing texts would compare equal and the test would prove nothing.
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(dragged(), both);

    results[0].sensitivity = Sensitivity::sensitive;
    panel().results.set(results);
    // What a merge of clip 2 alone gives is the expected text for both drags, which still name
    // clips 2 and 1.
    const std::optional<std::string> secondAlone = wait(loadMergedDragText(app->panel, {clip(2)}, options));
    ASSERT_TRUE(secondAlone.has_value());
    EXPECT_EQ(secondAlone->find("clip 1"), std::string::npos) << *secondAlone;
    EXPECT_EQ(wait(provider.load("text/plain;charset=utf-8")), secondAlone);
    EXPECT_EQ(dragged(), secondAlone);

    // Now neither clip may be shared. The answer is no text at all, which differs from an empty
    // one.
    results[1].sensitivity = Sensitivity::concealed;
    panel().results.set(results);
    EXPECT_EQ(wait(provider.load("text/plain;charset=utf-8")), std::nullopt);
    EXPECT_EQ(dragged(), std::nullopt);
}

TEST(ClipDragReferenceTest, EncodesAndDecodesInOrder)
{
    const ClipDragReference two{{clip(1), clip(2)}};
    EXPECT_EQ(ClipDragReference::decoded(two.encoded()), two);
    // Equality takes the order into account, so the same two clips the other way round make a
    // different reference.
    EXPECT_NE(ClipDragReference::decoded(two.encoded()), (ClipDragReference{{clip(2), clip(1)}}));
    EXPECT_EQ(ClipDragReference{}.encoded(), R"({"clips":[]})");
    // Unknown keys are ignored and an empty list is valid, so this decodes to an empty reference
    // and not to nullopt.
    EXPECT_EQ(ClipDragReference::decoded(R"({"clips":[],"other":1})"), ClipDragReference{});
    // Refused as a whole: an array at the top, a key in the wrong case, an id that is no UUID, and
    // text that is not JSON.
    for (const char* bad : {"[]", R"({"Clips":[]})", R"({"clips":[{"uuid":"nope"}]})", "not json"})
        EXPECT_EQ(ClipDragReference::decoded(bad), std::nullopt) << bad;
    // One id per line, with no line break after the last.
    EXPECT_EQ(two.idLines(), clip(1).uuid().uuidString() + "\n" + clip(2).uuid().uuidString());
}

} // namespace
} // namespace tavlo::testing
