/*
 * Covers panel actions around the paste itself: choosing a target, one-time codes, capture on
 * demand, skipped-copy ghosts, drags, transform previews and clip links. A test opens a panel over
 * sample clips, runs an action to its end and compares the result with what the model and the
 * store, ledger or paste fakes hold afterwards. Locking the application partway shows which
 * actions then refuse to work, and advancing the clock shows when a ghost expires.
 */
#include "DomainFakes/SampleApps.h"
#include "PanelActionTesting.h"

#include "TavloDomain/PasteError.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSystem/PasteKeystroke.h"

namespace tavlo::testing {
namespace {

using Code = UserFacingIssue::Code;

using testing::apps::editor;

ClipSummary sensitiveClip(std::uint32_t number)
{
    ClipSummary clip = summary(number, "hunter" + std::to_string(number));
    clip.sensitivity = Sensitivity::sensitive;
    return clip;
}

TEST_F(PanelActionTest, PreparingTheTargetOfAHiddenPanel)
{
    openOver({summary(1, "one")}, editor);
    model->frontmostChanged(AppIdentity{"org.example.Other", "Other"});
    model->prepareTarget();
    EXPECT_EQ(model->pasteTarget.get(), (AppIdentity{"org.example.Other", "Other"})) << "the open panel follows itself";

    // Once the panel is hidden, prepareTarget chooses afresh: Tavlo itself while one of its text
    // inputs has the focus, otherwise the front application. An unknown front application clears
    // the target here, whereas a visible panel keeps its old one.
    model->close(PanelCloseReason::escape);
    shell->ownTextInputHasFocus = true;
    model->prepareTarget();
    EXPECT_EQ(model->pasteTarget.get(), (AppIdentity{std::string(TavloPaths::bundleIdentifier), "Tavlo"}));

    shell->ownTextInputHasFocus = false;
    model->frontmostChanged(std::nullopt);
    model->prepareTarget();
    EXPECT_EQ(model->pasteTarget.get(), std::nullopt);
}

TEST_F(PanelActionTest, TheOneTimeCodeIsPastedAsItIsOrDeletedAtOnce)
{
    openOver({summary(1, "one")});
    EXPECT_EQ(run(model->pasteOneTimeCode()), ActionResult::failed({Code::clipUnavailable}));

    ClipSummary code = summary(2, "123456");
    code.sensitivity = Sensitivity::oneTimeCode;
    code.lastUsedAt = startTime;
    clips->add(code);
    model->handleClipChanges(ClipChange{ClipChange::Inserted{code}});
    ASSERT_EQ(model->oneTimeCode.get(), code);

    // The failed delete writes no ledger entry, yet the model has already dropped the code. The
    // insertion is therefore sent again below, so that the next delete has a code to act on.
    clips->failDelete(0);
    run(model->deleteOneTimeCode());
    EXPECT_EQ(model->oneTimeCode.get(), std::nullopt) << "cleared before the store answers";
    EXPECT_TRUE(ledger->appended().empty());

    model->handleClipChanges(ClipChange{ClipChange::Inserted{code}});
    lockApplication();
    run(model->deleteOneTimeCode());
    EXPECT_EQ(model->oneTimeCode.get(), code) << "nothing is deleted behind the lock";

    // Turning the app lock off lets the same call through: the clip leaves the store and the
    // ledger gets an entry with the detail "user".
    preferences->appLockEnabled.set(false);
    run(model->deleteOneTimeCode());
    EXPECT_EQ(ledger->details(), std::vector<std::string>{"user"});
    EXPECT_TRUE(run(clips->summaries({code.id})).empty());
}

TEST_F(PanelActionTest, CaptureNowWithNothingStorableIsReported)
{
    openOver({summary(1, "one")});
    EXPECT_EQ(run(model->captureNow()), ActionResult::failed({Code::clipUnavailable}));
    // The failure is returned to the caller and also shown as the model's issue.
    EXPECT_EQ(model->issue.get(), (UserFacingIssue{Code::clipUnavailable, std::nullopt}));
}

TEST_F(PanelActionTest, EachGhostExpiresTenSecondsAfterItAppeared)
{
    openOver({summary(1, "one")});
    const SkippedCopy first{numberedUUID(30), ContentKind::image, 90, 50, std::nullopt, startTime, false};
    SkippedCopy second = first;
    second.id = numberedUUID(31);

    // The first ghost appears at 0 s and the second at 4 s. At 10 s the first one's time is up,
    // which must not remove the second; at 14 s, ten seconds after its own start, the second goes.
    model->showSkippedCopy(first);
    advance(Duration::seconds(4));
    model->showSkippedCopy(second);
    advance(Duration::seconds(6));
    EXPECT_EQ(model->ghost.get(), second) << "the first one's expiry leaves the second";
    advance(Duration::seconds(4));
    EXPECT_EQ(model->ghost.get(), std::nullopt);

    model->showSkippedCopy(first);
    // A failed keep still takes the ghost away, so a repeat finds nothing and counts as done.
    EXPECT_EQ(run(model->keepSkippedCopy()), ActionResult::failed({Code::clipUnavailable}));
    EXPECT_EQ(model->ghost.get(), std::nullopt);
    EXPECT_TRUE(run(model->keepSkippedCopy()).isDone()) << "no ghost left to keep";
    // Lets the last ghost's ten seconds run out with no ghost showing.
    advance(Duration::seconds(10));
}

TEST_F(PanelActionTest, DragsAndTransformPreviewsLeaveSensitiveClipsOut)
{
    openOver({summary(1, "one"), sensitiveClip(2), summary(3, "three")});
    // The sensitive clip 2 is dropped and the others keep the order asked for, 3 before 1.
    EXPECT_EQ(run(model->draggableIDs({clip(3), clip(2), clip(1)})), (std::vector{clip(3), clip(1)}));
    const auto items = run(model->dragItems({clip(2), clip(3)}));
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 1u);
    // With no draggable clip left the result is nullopt, not an empty list; draggableIDs gives an
    // empty list in the same case.
    EXPECT_EQ(run(model->dragItems({clip(2)})), std::nullopt);
    EXPECT_TRUE(run(model->draggableIDs({clip(2)})).empty());

    EXPECT_EQ(run(model->transformPreview(clip(2), {})), std::nullopt);
    // The pair holds the text before and after the transforms; with none given both halves are
    // equal.
    EXPECT_EQ(run(model->transformPreview(clip(1), {})), (std::pair<std::string, std::string>{"one", "one"}));
    EXPECT_EQ(run(model->transformPreview(clip(1), {TransformID{"upper"}})), (std::pair<std::string, std::string>{"one", "upper(one)"}));

    lockApplication();
    EXPECT_EQ(run(model->dragItems({clip(1)})), std::nullopt);
    EXPECT_EQ(run(model->transformPreview(clip(1), {})), std::nullopt);
    EXPECT_EQ(run(model->copyTransformedText(clip(1), {})), ActionResult::failed({Code::authenticationFailed, "locked"}));
}

TEST_F(PanelActionTest, CopyingTheClipLinkWritesItAsPlainText)
{
    openOver({summary(1, "one")}, editor);
    // The link is built from the ID alone: clip 0xabcd is not among the clips the panel was opened
    // over.
    EXPECT_TRUE(run(model->copyClipLink(clip(0xabcd))).isDone());
    EXPECT_EQ(textOf(paste->copies().back()), "tavlo://clip/a0000000-0000-0000-0000-00000000abcd");
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Copied{editor, pasteCombo(PasteKeystroke::controlV)}}));

    // Cleared so that a status left from the first copy cannot be mistaken for one set by the
    // failing copy.
    model->status.set(std::nullopt);
    paste->setCopyFailure(std::make_exception_ptr(PasteError::pasteboardWriteFailed()));
    EXPECT_EQ(run(model->copyClipLink(clip(1))), ActionResult::failed({Code::unknown, "copy"}));
    EXPECT_EQ(model->status.get(), std::nullopt);
}

} // namespace
} // namespace tavlo::testing
