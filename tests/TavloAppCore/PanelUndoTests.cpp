/*
 * Drives a panel over three stored clips through actions, undo and redo, and compares what the
 * panel shows, what the fake store holds and how many steps wait in each history. Actions enter
 * through perform, while undo and redo return tasks that run carries to their end before the next
 * expectation. Deletion differs from the other actions here: it only hides clips until the panel
 * closes, whereas pins, titles, notes, tags and memberships are written at once and have to be
 * written back by an undo.
 */
#include "PanelActionTesting.h"

#include "TavloAppCore/OrganizationModel.h"

namespace tavlo::testing {
namespace {

using Simple = ClipAction::Simple;
using Code = UserFacingIssue::Code;

class PanelUndoTest : public PanelActionTest {
protected:
    void SetUp() override { openOver({summary(1, "one"), summary(2, "two"), summary(3, "three")}); }

    // Changes the stored clip and hands the change to the panel, as the application model does.
    void change(ClipMutation mutation, ClipID clip)
    {
        // The mutation goes to the store without perform, so it becomes the starting state an undo
        // should come back to and not a step of its own.
        const ClipSummary changed = run(clips->apply(std::move(mutation), clip));
        model->handleClipChanges(ClipChange{ClipChange::Updated{changed}});
    }

    std::vector<ClipSummary> stored(std::vector<ClipID> ids) { return run(clips->summaries(std::move(ids))); }
    ClipDetail detail(ClipID clip) { return run(clips->detail(clip)).value(); }
    std::vector<TagID> tagsOf(ClipID clip)
    {
        std::vector<TagID> ids;
        for (const Tag& tag : detail(clip).tags)
            ids.push_back(tag.id);
        return ids;
    }
};

TEST_F(PanelUndoTest, DeleteUndoAndRedoOnlyHideAndShowUntilThePanelCloses)
{
    // Focus is put on a clip that is about to be deleted, so that the undo has a focus to give
    // back along with the clips.
    model->focusClip(clip(2));
    ASSERT_TRUE(perform(Simple::delete_, std::vector{clip(2), clip(3)}).isDone());
    EXPECT_EQ(shownIDs(*model), std::vector{clip(1)});
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Deleted{2}}));
    // Two clips deleted by one action make a single step, so one undo brings both back.
    EXPECT_EQ(model->undoCount.get(), 1);

    run(model->undo());
    EXPECT_EQ(shownIDs(*model), (std::vector{clip(1), clip(2), clip(3)}));
    EXPECT_EQ(model->focused.get(), clip(2));
    EXPECT_EQ(model->status.get(), std::nullopt) << "the deletion's status goes with it";
    EXPECT_EQ(model->redoCount.get(), 1);

    run(model->redo());
    EXPECT_EQ(shownIDs(*model), std::vector{clip(1)});
    EXPECT_EQ(model->pendingDeletion(), (std::vector{clip(2), clip(3)}));
    EXPECT_EQ(model->status.get(), std::nullopt) << "a redo shows no status";
    EXPECT_TRUE(clips->deletions().empty()) << "nothing reached the store";

    // Closing is what commits the hidden clips. They reach the store as one batch, {2, 3}, once
    // the queued work has run, and both histories are emptied because a committed deletion can no
    // longer be taken back by showing the clips again.
    model->close(PanelCloseReason::escape);
    main.runUntilIdle();
    EXPECT_EQ(clips->deletions(), (std::vector<std::vector<ClipID>>{{clip(2), clip(3)}}));
    EXPECT_EQ(model->undoCount.get(), 0);
    EXPECT_EQ(model->redoCount.get(), 0);
}

TEST_F(PanelUndoTest, ANewActionClearsTheRedoHistoryAndARedoDoesNot)
{
    perform(Simple::pin, std::vector{clip(1)});
    perform(Simple::pin, std::vector{clip(2)});
    run(model->undo());
    run(model->undo());
    // Two pins and two undos leave 0 steps to undo and 2 to redo. The redo below moves one step
    // back, giving 1 and 1. The deletion after it is a new action, so it drops the remaining redo
    // step and makes the undo count 2.
    EXPECT_EQ(model->redoCount.get(), 2);
    run(model->redo());
    EXPECT_EQ(model->redoCount.get(), 1);
    EXPECT_EQ(model->undoCount.get(), 1);

    perform(Simple::delete_, std::vector{clip(3)});
    EXPECT_EQ(model->redoCount.get(), 0);
    EXPECT_EQ(model->undoCount.get(), 2);
}

TEST_F(PanelUndoTest, EditsRecordTheValuesTheyReplacedAndUndoRestoresThem)
{
    // Only the title change is also handed to the panel; the note and the tags are written to the
    // store alone.
    change(ClipMutation{ClipMutation::Rename{"Old"}}, clip(1));
    run(clips->apply(ClipMutation{ClipMutation::Annotate{"first note"}}, clip(1)));
    const TagID a{numberedUUID(60)}, b{numberedUUID(61)}, c{numberedUUID(62)};
    run(clips->apply(ClipMutation{ClipMutation::SetTags{{a}}}, clip(1)));
    run(clips->apply(ClipMutation{ClipMutation::SetTags{{b, c}}}, clip(2)));

    // One action empties the tags of two clips that had different ones, so its step has to keep
    // the former value per clip: {a} for clip 1 and {b, c} for clip 2. A single shared value could
    // not restore both.
    perform(ClipAction{ClipAction::SetTags{{}}}, std::vector{clip(1), clip(2)});
    EXPECT_TRUE(tagsOf(clip(1)).empty());
    perform(ClipAction{ClipAction::Rename{"  New title \n"}}, std::vector{clip(1)});
    EXPECT_EQ(stored({clip(1)}).front().title, "New title");
    perform(ClipAction{ClipAction::Annotate{""}}, std::vector{clip(1)});
    EXPECT_EQ(detail(clip(1)).note, "") << "an empty note is kept as written";
    perform(ClipAction{ClipAction::Rename{"   "}}, std::vector{clip(1)});
    EXPECT_EQ(stored({clip(1)}).front().title, std::nullopt) << "a blank title removes the title";

    // The steps come back newest first: the blank title gives way to "New title", the empty note
    // to "first note", "New title" to "Old", and the last undo returns the tags of both clips.
    for (int step = 0; step < 4; ++step)
        run(model->undo());
    EXPECT_EQ(stored({clip(1)}).front().title, "Old");
    EXPECT_EQ(detail(clip(1)).note, "first note");
    EXPECT_EQ(tagsOf(clip(1)), std::vector{a});
    EXPECT_EQ(tagsOf(clip(2)), (std::vector{b, c}));
}

TEST_F(PanelUndoTest, AChangeThatStopsHalfwayRecordsNoStep)
{
    // The store holds clips 1 to 3, so the action fails at clip 9, after clip 1 has been handled.
    const ActionResult result = perform(ClipAction{ClipAction::SetTags{{}}}, std::vector{clip(1), clip(9), clip(3)});
    EXPECT_NE(result.failure(), nullptr);
    EXPECT_TRUE(model->undoStack().empty());
    EXPECT_NE(perform(Simple::pin, std::vector{clip(1), clip(9)}).failure(), nullptr);
    // The pin on clip 1 is not rolled back, and no step is recorded for it either, so an undo
    // cannot reach it.
    EXPECT_TRUE(stored({clip(1)}).front().isPinned) << "the clip before the failure stays changed";
    EXPECT_TRUE(model->undoStack().empty());
}

TEST_F(PanelUndoTest, PinAndUnpinAreUndoneToTheFormerValue)
{
    // Clip 1 is already pinned and clip 2 is not. An undo that merely unpinned both clips would
    // pass for clip 2 and fail for clip 1.
    change(ClipMutation{ClipMutation::SetPinned{true}}, clip(1));
    perform(Simple::pin, std::vector{clip(1), clip(2)});
    run(model->undo());
    const std::vector<ClipSummary> after = stored({clip(1), clip(2)});
    EXPECT_TRUE(after.at(0).isPinned) << "pinned before, pinned after the undo";
    EXPECT_FALSE(after.at(1).isPinned);

    model->setPanelScope(PanelScope::pinned());
    // The list for the new scope has to be loaded before the unpin, or the clip's absence
    // afterwards would prove nothing.
    main.runUntilIdle();
    perform(Simple::unpin, std::vector{clip(1)});
    EXPECT_EQ(std::ranges::count(shownIDs(*model), clip(1)), 0) << "an unpinned clip leaves the pinned list";
}

TEST_F(PanelUndoTest, MembershipStepsAreReversedAndARefusedAdditionRecordsNothing)
{
    const PinboardID board{numberedUUID(70)};
    const PinboardID smart{numberedUUID(71)};
    run(organization->savePinboard(Pinboard{board, "Manual", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual}));
    run(organization->savePinboard(
        Pinboard{smart, "Smart", std::nullopt, std::nullopt, 2, SmartRule::kind(ContentKind::link), PinboardSort::manual}));
    // The clips are given as 3, then 1, and the pinboard keeps that order. The redo has to bring
    // back the same order, not just the same members.
    EXPECT_TRUE(perform(ClipAction{ClipAction::AddToPinboard{board}}, std::vector{clip(3), clip(1)}).isDone());
    EXPECT_EQ(organization->members(board), (std::vector{clip(3), clip(1)}));
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::AddedToPinboard{board}}));
    run(model->undo());
    EXPECT_TRUE(organization->members(board).empty());
    run(model->redo());
    EXPECT_EQ(organization->members(board), (std::vector{clip(3), clip(1)}));

    EXPECT_NE(perform(ClipAction{ClipAction::AddToPinboard{smart}}, std::vector{clip(2)}).failure(), nullptr);
    // The one step left is the redone addition to the manual pinboard; the refused addition to the
    // rule-based one adds none.
    EXPECT_EQ(model->undoCount.get(), 1);
}

TEST_F(PanelUndoTest, AnEmptyHistoryFallsBackToTheDeletedPinboard)
{
    const Pinboard manual{PinboardID(numberedUUID(80)), "Manual", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual};
    run(organization->savePinboard(manual));
    auto boards = OrganizationModel::make(organization, time, {manual}, {}, main);
    model->organizationModel = boards;
    // The pinboard is deleted through the organization model, so the panel's own history stays
    // empty and its undo has to turn to that model. Since no panel step is undone, nothing is left
    // to redo.
    run(boards->deletePinboard(manual.id));

    run(model->undo());
    EXPECT_EQ(boards->pinboards.get(), std::vector{manual});
    EXPECT_EQ(model->redoCount.get(), 0);
}

TEST_F(PanelUndoTest, NothingIsUndoneOrRedoneWhileLocked)
{
    perform(Simple::delete_, std::vector{clip(1)});
    run(model->undo());
    perform(Simple::delete_, std::vector{clip(2)});
    lockApplication();

    // An undo let through here would show clip 2 again and bring the count down to 0.
    run(model->undo());
    run(model->redo());
    EXPECT_EQ(model->undoCount.get(), 1);
    EXPECT_TRUE(model->hiddenIDs().contains(clip(2)));
}

} // namespace
} // namespace tavlo::testing
