// The controller's side of dragging clips: the reorder plan, drops on the rail (Merge collects
// until two clips are there), the monitor that ends a released drag and tracks the pointer leaving
// the panel, the rubber band, and where a move of one clip goes by scope.
#include "PanelCommandTesting.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Drag/DropRailOutcome.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Drag/ReorderPlan.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

using ReorderPlan::Move;

// A target is a gap in the original order, from 0 before the first clip to 5 after the last. Each
// move names a clip and its index in the list as the earlier moves left it, so a plan has to be
// applied in sequence.
TEST(ReorderPlan, GathersTheDraggedClipsAsOneBlockAtTheTargetWithTheFewestMovesFromTheFront)
{
    const ClipID a = clip(1), b = clip(2), c = clip(3), d = clip(4), e = clip(5);
    const std::vector<ClipID> order{a, b, c, d, e};
    struct Case {
        const char* name;
        std::vector<ClipID> dragged;
        std::int64_t target;
        std::vector<Move> plan;
    };
    // For B and D after E, the goal is A C E B D: moving C to 1 gives A C B D E, then E to 2
    // completes it. The block keeps the list's order although D was dragged first. A and E before
    // C aims at B A E C D: B to 0, then E to 2. For B, gaps 1 and 2 both touch its own place, so
    // the plan is empty. A target of 99 is cut to 5, which puts B at index 4.
    const Case cases[] = {
        {"B and D after E", {d, b}, 5, {{c, 1}, {e, 2}}},
        {"B just before itself", {b}, 1, {}},
        {"B just after itself", {b}, 2, {}},
        {"C before A", {c}, 0, {{c, 0}}},
        {"A after the last", {a}, 5, {{a, 4}}},
        {"E before the first", {e}, 0, {{e, 0}}},
        {"A and E gathered before C", {e, a}, 2, {{b, 0}, {e, 2}}},
        {"a negative target is the front", {d}, -3, {{d, 0}}},
        {"a target past the end is the end", {b}, 99, {{b, 4}}},
        {"clips not in the order are ignored", {clip(9), b}, 0, {{b, 0}}},
        {"only clips not in the order", {clip(9)}, 0, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(ReorderPlan::moves(testCase.dragged, testCase.target, order), testCase.plan);
    }
}

// Merge joins the waiting clips and the dropped ones, waiting first, and drops repeats; it merges
// once two distinct clips remain. With A waiting, dropping B, A, C gives A, B, C. The other
// targets leave the waiting clips out and keep the drop order, and an empty drop has no outcome on
// any target.
TEST(DropRailOutcome, MergeCollectsUntilTwoDistinctClipsAndTheOtherTargetsTakeTheDroppedClips)
{
    using enum DropRailOutcome::Case;
    const ClipID a = clip(1), b = clip(2), c = clip(3);
    for (const DropRailTarget target : allDropRailTargets)
        EXPECT_EQ(DropRailOutcome::of(target, {}, {a}), std::nullopt) << rawValue(target);
    struct Case {
        const char* name;
        DropRailTarget target;
        std::vector<ClipID> dropped, pending;
        DropRailOutcome outcome;
    };
    const Case cases[] = {
        {"queue ignores pending", DropRailTarget::queue, {b}, {a}, {enqueue, {b}}},
        {"new pinboard", DropRailTarget::newPinboard, {b, a}, {}, {newPinboard, {b, a}}},
        {"pin", DropRailTarget::pin, {b}, {a}, {pin, {b}}},
        {"delete", DropRailTarget::delete_, {b}, {}, {delete_, {b}}},
        {"one clip waits", DropRailTarget::merge, {a}, {}, {mergeWaiting, {a}}},
        {"the same clip again still waits", DropRailTarget::merge, {a}, {a}, {mergeWaiting, {a}}},
        {"a second clip merges, the waiting one first", DropRailTarget::merge, {b}, {a}, {merge, {a, b}}},
        {"two at once merge", DropRailTarget::merge, {a, b}, {}, {merge, {a, b}}},
        {"the dropped list's own repeats collapse", DropRailTarget::merge, {a, a}, {}, {mergeWaiting, {a}}},
        {"drop order after the pending", DropRailTarget::merge, {b, a, c}, {a}, {merge, {a, b, c}}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(DropRailOutcome::of(test.target, test.dropped, test.pending), test.outcome) << test.name;
}

// The match is exact and case-sensitive. The enumerator delete_ carries an underscore only because
// delete is a C++ keyword; its raw value is "delete", so "delete_" is rejected as input.
TEST(DropRailTarget, ConstructsFromExactlyTheFiveRawValues)
{
    for (const DropRailTarget target : allDropRailTargets)
        EXPECT_EQ(dropRailTarget(rawValue(target)), target);
    EXPECT_EQ(rawValue(DropRailTarget::delete_), "delete");
    for (const char* raw : {"", "Merge", "PIN", "delete_", "newpinboard"})
        EXPECT_EQ(dropRailTarget(raw), std::nullopt) << raw;
}

class PanelDragTest : public PanelCommandTest {
protected:
    PanelDragTest() { openOver(numberedClips(5)); }

    std::vector<ClipID> selection() const { return app->panel->orderedSelection(); }
    // A task's effects are visible when this returns, because the main executor is drained right
    // after the spawn. Tests can therefore change the scope between two moves without them
    // overlapping.
    void runOnMain(Task<void> task)
    {
        spawnDetached(main, std::move(task));
        main.runUntilIdle();
    }
};

TEST_F(PanelDragTest, ASingleClipOnMergeAsksForMoreAndASecondMakesBothTheSelectionInCollectedOrder)
{
    controller->beginClipDrag({clip(3)});
    EXPECT_TRUE(controller->dropOnRail(DropRailTarget::merge, {clip(3)}));
    EXPECT_EQ(controller->lastAnnouncement.get(), "Drop more clips to merge");
    EXPECT_EQ(announcer->messages.back(), "Drop more clips to merge");
    EXPECT_TRUE(controller->dragState->clips.get().empty()) << "the drop ended the drag";
    EXPECT_EQ(controller->dragState->pendingMerge.get(), std::vector{clip(3)});

    // This is a separate drag: the waiting clip outlives the end of the first one, which is how
    // the target can collect over several drops. The selection then follows the collecting order,
    // 3 before 1, not the list order.
    controller->beginClipDrag({clip(1)});
    EXPECT_TRUE(controller->dropOnRail(DropRailTarget::merge, {clip(1)}));
    EXPECT_TRUE(controller->dragState->pendingMerge.get().empty());
    EXPECT_EQ(selection(), (std::vector{clip(3), clip(1)}));

    EXPECT_FALSE(controller->dropOnRail(DropRailTarget::merge, {})) << "nothing dropped";
}

TEST_F(PanelDragTest, DeleteOnTheRailDeletesExactlyTheDroppedClips)
{
    // The selection is deliberately other clips than the dropped one. Deleting the selection would
    // leave three clips and still show clip(4); deleting the drop leaves four without it.
    controller->selectClips({clip(1), clip(2)});
    EXPECT_TRUE(controller->dropOnRail(DropRailTarget::delete_, {clip(4)}));
    main.runUntilIdle();
    const std::vector<ClipSummary> shown = panel().results.get();
    EXPECT_EQ(std::ranges::count(shown, clip(4), &ClipSummary::id), 0);
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(PanelDragTest, TheMonitorEndsAReleasedDragAtTheNextPollAndWritesOutsideOnlyOnAChange)
{
    PanelDragState& drag = *controller->dragState;
    bool buttonDown = true;
    ui::Point pointer{50, 50};
    // The hooks are replaced before the drag begins so that the monitor reads these locals, which
    // the test changes between polls, instead of a real mouse and window.
    drag.isButtonDown = [&] { return buttonDown; };
    drag.pointer = [&] { return pointer; };
    drag.windowFrame = [] { return std::optional<ui::Rect>(ui::Rect{{0, 0}, {400, 300}}); };
    int outsideWrites = 0;
    Subscription watch = drag.isOutside.observe([&](const bool&) { ++outsideWrites; });

    controller->beginClipDrag({clip(2)});
    // The frame is 400 wide, so x = 500 lies to its right. The monitor notices this only at its
    // next poll, 50 ms later.
    pointer = {500, 50};
    advance(Duration::milliseconds(50));
    EXPECT_TRUE(drag.isOutside.get());
    advance(Duration::milliseconds(200));
    EXPECT_EQ(outsideWrites, 1) << "four polls, one change";
    pointer = {10, 10};
    advance(Duration::milliseconds(50));
    EXPECT_FALSE(drag.isOutside.get());
    EXPECT_EQ(outsideWrites, 2);

    buttonDown = false;
    // The time passed so far is 300 ms, a whole number of polls, so the next one falls exactly 50
    // ms on. At 49 ms the release is not yet seen; the last millisecond reaches the poll that ends
    // the drag.
    advance(Duration::milliseconds(49));
    EXPECT_FALSE(drag.clips.get().empty());
    advance(Duration::milliseconds(1));
    EXPECT_TRUE(drag.clips.get().empty()) << "released within 0.05 s";
}

TEST(PanelDragStateTest, BeginAndResetClearTheDragsOwnFieldsAndKeepTheWaitingMergeSilently)
{
    PanelDragState drag;
    // Each field gets a value other than its cleared one first, so the checks after begin prove
    // that it was reset and not merely untouched. The waiting merge is set too, as the one that
    // must survive.
    drag.pendingMerge.set({clip(9)});
    drag.hovered.set(DropRailTarget::queue);
    drag.insertion.set(ReorderInsertion{clip(2), true});
    drag.isOutside.set(true);
    drag.begin({clip(1)}, std::nullopt);
    EXPECT_EQ(drag.hovered.get(), std::nullopt);
    EXPECT_EQ(drag.insertion.get(), std::nullopt);
    EXPECT_FALSE(drag.isOutside.get());

    int writes = 0;
    Subscription hovered = drag.hovered.observe([&](const auto&) { ++writes; });
    Subscription outside = drag.isOutside.observe([&](const auto&) { ++writes; });
    // Only the first of these three writes changes a value: the second repeats it, and isOutside
    // was already false after begin.
    drag.hovered.set(DropRailTarget::merge);
    drag.hovered.set(DropRailTarget::merge);
    drag.isOutside.set(false);
    EXPECT_EQ(writes, 1) << "equal writes are silent";

    drag.reset();
    EXPECT_TRUE(drag.clips.get().empty());
    EXPECT_EQ(drag.hovered.get(), std::nullopt);
    EXPECT_EQ(drag.pendingMerge.get(), std::vector{clip(9)}) << "the Merge target still waits at the next drag";
    // The first reset cleared the hovered target and so notified its observer; the count starts
    // again to measure the second reset alone.
    writes = 0;
    drag.reset();
    EXPECT_EQ(writes, 0) << "no drag, no news";
}

TEST_F(PanelDragTest, WithoutAWindowTheDragNeverGoesOutsideAndAReleaseStillEndsIt)
{
    PanelDragState& drag = *controller->dragState;
    bool buttonDown = true;
    drag.isButtonDown = [&] { return buttonDown; };
    drag.pointer = [] { return ui::Point{5000, 5000}; };
    // With no frame to compare against, even a pointer at 5000, 5000 counts as inside. The button
    // is polled independently of that, so the release ends the drag at the next poll as usual.
    drag.windowFrame = nullptr;
    controller->beginClipDrag({clip(2)});
    advance(Duration::milliseconds(150));
    EXPECT_FALSE(drag.isOutside.get());
    buttonDown = false;
    advance(Duration::milliseconds(50));
    EXPECT_TRUE(drag.clips.get().empty());
}

TEST_F(PanelDragTest, TheRubberBandSelectsTheCoveredCardsInResultOrderAndKeepsTheLastSelectionWhenEmpty)
{
    // The clips are passed out of order on purpose: the selection has to come back as 2, 3, 4, in
    // the order of the results.
    controller->selectMarquee({clip(4), clip(2), clip(3)});
    EXPECT_EQ(selection(), (std::vector{clip(2), clip(3), clip(4)}));
    controller->selectMarquee({clip(3)});
    EXPECT_EQ(panel().focused.get(), clip(3));
    // A band over one clip moves the focus to it, and the selection set may then hold that clip or
    // be empty. What must not remain is the earlier set of three.
    EXPECT_TRUE(panel().selection.get().size() <= 1) << "the band replaces the selection";
    // An empty band changes nothing, so the focus from the band before it stays.
    controller->selectMarquee({});
    EXPECT_EQ(panel().focused.get(), clip(3));
}

TEST_F(PanelDragTest, AMoveGoesToThePinnedOrderOrTheCurrentPinboardAndElsewhereIsSkipped)
{
    const Pinboard work = namedBoard(7, "Work");
    // The panel model finds the pinboard through the model it was linked to; the moves go through
    // one over the recording store.
    const std::shared_ptr<OrganizationModel> linked = app->organization;
    linked->pinboards.set({work});
    // The time source is wrapped in a shared_ptr that owns nothing, so releasing the model does
    // not destroy the fixture's clock; the clock has to outlive the model.
    app->organization =
        OrganizationModel::make(organizationStore, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), {work}, {}, main);
    syncWait(organizationStore->savePinboard(work));
    // The store needs the members in a known order, 1, 2, 3, for the pinboard move to have a
    // result that can be checked.
    syncWait(organizationStore->addClips({clip(1), clip(2), clip(3)}, work.id, std::nullopt));

    // The scope is set before each move because it decides where the move goes: the pinned order,
    // the current pinboard, or nowhere in the history.
    panel().panelScope.set(PanelScope::pinned());
    runOnMain(controller->moveClip(clip(2), 0));
    panel().panelScope.set(PanelScope::pinboard(work.id));
    runOnMain(controller->moveClip(clip(3), 1));
    panel().panelScope.set(PanelScope::history());
    runOnMain(controller->moveClip(clip(1), 2));

    std::vector<std::string> moves = organizationStore->calls();
    // The store also records other calls, such as the setup above, so only the moves are kept.
    // Three moves were asked for and two are left, since the one in the history never reached the
    // store.
    std::erase_if(moves, [](const std::string& call) { return !call.starts_with("move"); });
    EXPECT_EQ(moves, (std::vector<std::string>{"movePinnedClip 0", "moveClip 1"}));
    // Moving clip(3) to index 1 turns 1, 2, 3 into 1, 3, 2. The pinned move of clip(2) does not
    // touch the pinboard's members.
    EXPECT_EQ(organizationStore->members(work.id), (std::vector{clip(1), clip(3), clip(2)}));
}

TEST_F(PanelDragTest, AReorderDropAppliesThePlanInThePinnedListAndIsRefusedWhereNothingCanBeReordered)
{
    panel().panelScope.set(PanelScope::history());
    controller->beginClipDrag({clip(1)});
    EXPECT_FALSE(controller->reorderDrop({clip(1)}, ReorderInsertion{clip(5), true}));
    EXPECT_FALSE(controller->dragState->clips.get().empty()) << "a refused drop leaves the drag running";

    panel().panelScope.set(PanelScope::pinned());
    // The pinned list is put in manual order before the drops that should be accepted; the history
    // scope above refused its drop.
    app->preferences->pinnedSort.set(PinboardSort::manual);
    controller->dragState->insertion.set(ReorderInsertion{clip(5), true});
    EXPECT_FALSE(controller->reorderDrop({clip(1)}, ReorderInsertion{clip(9), true})) << "the caret's clip is not shown";
    EXPECT_EQ(controller->dragState->insertion.get(), std::nullopt) << "the caret goes in every case";
    // Before clip(1) is gap 0, where the clip already stands, so there is nothing to move. The
    // drag begun in the history scope was still running until this drop.
    EXPECT_TRUE(controller->reorderDrop({clip(1)}, ReorderInsertion{clip(1), false}));
    EXPECT_TRUE(controller->dragState->clips.get().empty()) << "an empty plan is accepted and ends the drag";
    // After clip(5) is gap 5. Taking clip(1) out shifts the others down by one, so its final index
    // is 4, the number in the recorded call. That it is the only move also shows that the empty
    // plan and both refused drops sent none.
    EXPECT_TRUE(controller->reorderDrop({clip(1)}, ReorderInsertion{clip(5), true}));
    main.runUntilIdle();
    std::vector<std::string> moves = organizationStore->calls();
    std::erase_if(moves, [](const std::string& call) { return !call.starts_with("move"); });
    EXPECT_EQ(moves, std::vector<std::string>{"movePinnedClip 4"});
}

} // namespace
} // namespace tavlo::testing
