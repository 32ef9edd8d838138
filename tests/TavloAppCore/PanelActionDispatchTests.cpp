/*
 * Performs clip actions on the panel model and checks both the result and what reached the fake
 * clip store, paste service and shell. An action first has to get past the application lock. Its
 * targets are then the clips passed in, or else the selection, or else the focused clip, and
 * hidden clips are dropped from them. Actions that hand content out are also held back for
 * sensitive clips while a panel opened by a program waits for the user. A refusal is returned to
 * the caller, and the tests also look for it in the model's status or issue.
 */
#include "PanelActionTesting.h"

#include "TavloDomain/StorageError.h"

namespace tavlo::testing {
namespace {

using Simple = ClipAction::Simple;
using Code = UserFacingIssue::Code;

class PanelDispatchTest : public PanelActionTest {
protected:
    // Each test starts with the same three plain clips; a test that needs others calls openOver
    // again with its own list.
    void SetUp() override { openOver({summary(1, "one"), summary(2, "two"), summary(3, "three")}); }

    // Clips C, A, B selected in that order.
    void selectThreeOneTwo()
    {
        // The focused clip begins the selection and the toggles add to it, so focusing has to come
        // first. The result is 3, 1, 2, which differs from the panel's order of 1, 2, 3.
        model->focusClip(clip(3));
        model->toggleSelection(clip(1));
        model->toggleSelection(clip(2));
    }
};

TEST_F(PanelDispatchTest, TargetsAreTheSelectionInTheOrderItWasMadeOrElseTheFocusedClip)
{
    selectThreeOneTwo();
    EXPECT_TRUE(perform(Simple::copy).isDone());
    // The order of the snapshot reads shows the order in which the clips were taken.
    EXPECT_EQ(clips->snapshotReads(), (std::vector<ClipID>{clip(3), clip(1), clip(2)}));

    model->clearSelection();
    model->focusClip(clip(2));
    EXPECT_TRUE(perform(Simple::copy).isDone());
    EXPECT_EQ(clips->snapshotReads().back(), clip(2));
    // Copies are counted per action, not per clip: the three selected clips make one and the
    // focused clip the other.
    EXPECT_EQ(paste->copies().size(), 2u);
}

TEST_F(PanelDispatchTest, ALockedApplicationRefusesEveryActionBeforeLookingAtTheTargets)
{
    lockApplication();
    const ActionResult locked = ActionResult::failed(issueOf(Code::authenticationFailed, "locked"));
    // With neither selection nor focus there is nothing to act on, so an unlocked model would have
    // a different reason to refuse.
    model->clearSelection();
    model->setFocused(std::nullopt);
    EXPECT_EQ(perform(Simple::copy), locked) << "locked is reported before nothing-to-act-on";
    EXPECT_EQ(perform(Simple::delete_, std::vector{clip(1)}), locked);
    // A deletion hides its clips at once, so an empty set shows that the refused one never began.
    EXPECT_TRUE(model->hiddenIDs().empty());
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Failed{issueOf(Code::authenticationFailed, "locked")}}));
    EXPECT_TRUE(paste->copies().empty());
}

// A panel a program opened (a link, D-Bus, the tool) hands no sensitive clip out until the user
// acts in it; a plain clip goes at once, and a panel the user opened holds nothing back.
TEST_F(PanelDispatchTest, APanelAProgramOpenedHoldsSensitiveClipsBackUntilTheUserActs)
{
    ClipSummary secret = summary(4, "hunter2");
    secret.sensitivity = Sensitivity::sensitive;
    openOver({secret, summary(1, "one")});
    const ActionResult heldBack = ActionResult::failed(issueOf(Code::awaitingUserAct, std::nullopt));
    // These actions let a clip's content leave the panel. Queueing belongs with them, as it lines
    // the clip up for a later paste. An action added to the model that hands content out needs a
    // row here.
    const struct {
        const char* name;
        ClipAction action;
    } leaving[] = {
        {"paste", ClipAction::paste()},
        {"paste as plain text", ClipAction::simple(Simple::pastePlain)},
        {"copy", ClipAction::simple(Simple::copy)},
        {"copy only", ClipAction::simple(Simple::copyOnly)},
        {"into the queue", ClipAction::simple(Simple::enqueue)},
    };
    model->open(PanelOpenSource{PanelOpenSource::URLScheme{}, true});
    main.runUntilIdle();
    for (const auto& each : leaving) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(perform(each.action, std::vector{clip(4)}), heldBack);
        EXPECT_EQ(perform(each.action, std::vector{clip(1), clip(4)}), heldBack) << "one sensitive clip holds the lot back";
    }
    // Copying transformed text has its own entry point besides perform, so it has to apply the
    // same hold itself.
    EXPECT_EQ(run(model->copyTransformedText(clip(4), {TransformID{"upper"}})), heldBack);
    EXPECT_TRUE(paste->copies().empty());
    EXPECT_TRUE(paste->requests().empty());
    EXPECT_TRUE(perform(Simple::copy, std::vector{clip(1)}).isDone());
    EXPECT_TRUE(perform(Simple::pin, std::vector{clip(4)}).isDone()) << "an action that keeps the clip inside goes on";

    // One act by the user lifts the hold for this opening only.
    model->userActed();
    EXPECT_TRUE(perform(Simple::copy, std::vector{clip(4)}).isDone());
    model->open(PanelOpenSource{PanelOpenSource::URLScheme{}, true});
    EXPECT_EQ(perform(Simple::copy, std::vector{clip(4)}), heldBack) << "each opening by a program holds them back again";
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    EXPECT_TRUE(perform(Simple::copy, std::vector{clip(4)}).isDone());
    // The three copies are the plain clip during the hold, the sensitive one after the user acted,
    // and the sensitive one in the panel opened by hotkey. No refused attempt added to them.
    EXPECT_EQ(paste->copies().size(), 3u);

    // Where the window can tell no click of the user's from a program's, the refusal says a key acts.
    model->actsByKeysOnly = true;
    model->open(PanelOpenSource{PanelOpenSource::URLScheme{}, true});
    EXPECT_EQ(perform(Simple::copy, std::vector{clip(4)}), ActionResult::failed(issueOf(Code::awaitingUserAct, "keysOnly")));
}

TEST_F(PanelDispatchTest, HiddenClipsAreDroppedAndNothingLeftIsUnavailable)
{
    // Deleting hides clip 2, and the hidden clip is dropped even when a caller names it outright.
    ASSERT_TRUE(perform(Simple::delete_, std::vector{clip(2)}).isDone());
    EXPECT_EQ(perform(Simple::copy, std::vector{clip(2)}), ActionResult::failed(issueOf(Code::clipUnavailable)));
    EXPECT_EQ(model->issue.get(), issueOf(Code::clipUnavailable));

    EXPECT_TRUE(perform(Simple::copy, std::vector{clip(2), clip(3)}).isDone());
    // Only clip 3 was ever read: the refused copy ended before reading, and the second one passed
    // over clip 2.
    EXPECT_EQ(clips->snapshotReads(), std::vector<ClipID>{clip(3)});
}

TEST_F(PanelDispatchTest, SingleClipActionsTakeTheFirstTargetOnly)
{
    // Clip 3 is the first target because it was selected first, although clip 1 stands first in
    // the panel.
    selectThreeOneTwo();
    EXPECT_TRUE(perform(Simple::quickLook).isDone());
    EXPECT_EQ(model->lift.get(), (PanelLift{PanelLift::Case::preview, clip(3)}));

    // Both clips have an address, so opening more than the first target would show up in the
    // shell's list.
    clips->setProvenance(clip(3), Provenance{.url = URL::parse("https://example.org/three")});
    clips->setProvenance(clip(1), Provenance{.url = URL::parse("https://example.org/one")});
    EXPECT_TRUE(perform(Simple::openSource).isDone());
    EXPECT_EQ(shell->opened, std::vector{*URL::parse("https://example.org/three")});
}

TEST_F(PanelDispatchTest, AFlagChangeStopsAtTheFirstClipThatCannotBeStored)
{
    // Clip 9 is not in the store and stands between two that are, so the test sees what happens on
    // either side of the failure.
    const ClipID gone = clip(9);
    const ActionResult result = perform(Simple::lock, std::vector{clip(1), gone, clip(3)});
    ASSERT_NE(result.failure(), nullptr);
    EXPECT_EQ(*result.failure(), UserFacingIssue::classify(std::make_exception_ptr(StorageError::clipNotFound(gone))));
    const std::vector<ClipSummary> stored = run(clips->summaries({clip(1), clip(3)}));
    // The lock already set on clip 1 is not rolled back, so a failed result can still mean that
    // some of the clips changed.
    EXPECT_TRUE(stored.at(0).isLocked);
    EXPECT_FALSE(stored.at(1).isLocked) << "clips after the failing one are untouched";
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Failed{*result.failure()}}));
    EXPECT_TRUE(model->undoStack().empty());
}

TEST_F(PanelDispatchTest, FlagActionsSetTheirMutation)
{
    const struct {
        Simple action;
        std::function<bool(const ClipSummary&)> holds;
    } cases[] = {
        {Simple::lock, [](const ClipSummary& clip) { return clip.isLocked; }},
        {Simple::unlock, [](const ClipSummary& clip) { return !clip.isLocked; }},
        {Simple::markSensitive, [](const ClipSummary& clip) { return clip.sensitivity == Sensitivity::sensitive; }},
        {Simple::markNotSensitive, [](const ClipSummary& clip) { return clip.sensitivity == Sensitivity::none; }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(static_cast<int>(item.action));
        EXPECT_TRUE(perform(item.action, std::vector{clip(1), clip(2)}).isDone());
        for (const ClipSummary& stored : run(clips->summaries({clip(1), clip(2)})))
            EXPECT_TRUE(item.holds(stored));
    }
}

TEST_F(PanelDispatchTest, RunningADeletedChainFailsBeforeAnyPaste)
{
    // No chain was stored under this identifier, so looking it up fails. That has to happen before
    // the paste begins, and the panel stays visible so that the user can see the failure and
    // choose again.
    const ActionResult result = perform(ClipAction{ClipAction::RunChain{TransformChainID{numberedUUID(40)}}}, std::vector{clip(1)});
    EXPECT_EQ(result, ActionResult::failed(issueOf(Code::clipUnavailable)));
    EXPECT_TRUE(paste->requests().empty());
    EXPECT_EQ(model->phase.get(), PanelModel::Phase::visible);
}

TEST_F(PanelDispatchTest, AModelWithoutStoresDoesNothing)
{
    // Only the clip store is taken out of the copied services. The paste service is still the
    // shared fake, so a copy made in spite of the missing store would be recorded there.
    PanelServices none = services();
    none.clips = nullptr;
    auto empty = PanelModel::make(none, preferences, {}, std::nullopt, main, clock);
    EXPECT_TRUE(run(empty->perform(ClipAction::simple(Simple::copy), std::vector{clip(1)})).isDone());
    EXPECT_TRUE(paste->copies().empty());
}

} // namespace
} // namespace tavlo::testing
