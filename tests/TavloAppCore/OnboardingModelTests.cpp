// The onboarding model with the real permissions, capture-status and panel models over port fakes
// (a capture engine that stores texts in the panel's clip store): the steps shown, moving through
// them, the advance after a grant on virtual time, practice, the copy-only choice, and the sample
// clips it adds and cleans up.
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "PanelModelTesting.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PermissionsModel.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Step = OnboardingModel::Step;
using Practice = OnboardingModel::Practice;

// Also the status the fixture starts from, so the pasteboard step is shown unless a test grants
// access first.
const PermissionStatus nothingGranted{false, false, PasteboardAccessState::notYetAsked};
const PermissionStatus everythingGranted{true, true, PasteboardAccessState::allowed};

class OnboardingModelTest : public testing::PanelModelTest {
protected:
    // The onboarding model is made without its links and gets them here, before any test moves it.
    // The capture fake writes into the clip store that the panel reads, so a sample text the model
    // adds turns up as a clip.
    OnboardingModelTest()
    {
        capture->storeTextsIn(clips);
        model->permissions = permissions;
        model->capture = captureStatus;
        model->panel = panel;
        model->preferences = preferences;
        // Records what the model asks for, in place of a real setting.
        captureStatus->setReadWhenAccessUndetermined = [this](bool on) { return note(&readsWhenUndetermined, on); };
    }

    // Releases the onboarding model before the models it is linked to, then drains the main queue.
    // Tasks still waiting there may write to `readsWhenUndetermined` through a pointer, so they
    // have to run while the members exist.
    ~OnboardingModelTest() override
    {
        model.reset();
        panel.reset();
        permissions.reset();
        captureStatus.reset();
        main.runUntilIdle();
    }

    // A coroutine with parameters instead of captures: they are copied into its frame, so it does
    // not depend on the lambda that started it. The pointer must stay valid until it has run.
    static Task<void> note(std::optional<bool>* into, bool on)
    {
        *into = on;
        co_return;
    }

    // Does both halves of a permission change: the status that steps() goes by, and the notice
    // that starts the delayed advance or undoes a copy-only choice.
    void grant(PermissionStatus status)
    {
        permissions->status.set(status);
        model->permissionsChanged(status);
        main.runUntilIdle();
    }

    // The panel's recent clips as the store holds them, the way the clip-change loop keeps them.
    void syncWarm() { panel->setWarm(clips->live()); }

    // In the store's order, which puts the newest clip first.
    std::vector<std::string> liveTexts() const
    {
        std::vector<std::string> texts;
        for (const ClipSummary& clip : clips->live())
            texts.push_back(clip.previewText);
        return texts;
    }

    // Kept by the fixture so that tests can count how often the permissions are asked for.
    std::shared_ptr<testing::FakePermissionChecker> checker = std::make_shared<testing::FakePermissionChecker>();
    std::shared_ptr<PermissionsModel> permissions = PermissionsModel::make(nothingGranted, {checker, nullptr, nullptr}, main, clock);
    std::shared_ptr<CaptureStatusModel> captureStatus =
        CaptureStatusModel::make({capture, std::make_shared<testing::FakePrivacyController>(),
                                  std::make_shared<testing::FakeStoreMaintenance>(), ledger, time, nullptr},
                                 CaptureState{CaptureState::Running{}}, main, clock);
    std::shared_ptr<PanelModel> panel = makeModel({});
    std::shared_ptr<OnboardingModel> model = OnboardingModel::make(main, clock);
    // Empty until the model reports something, which tells "never asked" from "asked with false".
    std::optional<bool> readsWhenUndetermined;
};

TEST_F(OnboardingModelTest, ThePasteboardStepShowsUnlessAccessWasAllowedBeforeItEverShowed)
{
    // Allowed before the step ever showed, so it is left out and six steps remain. An import
    // source makes seven, and losing the access again makes eight.
    permissions->status.set(everythingGranted);
    EXPECT_EQ(model->steps(),
              (std::vector<Step>{Step::welcome, Step::shortcut, Step::layout, Step::accessibility, Step::privacy, Step::practice}));
    model->hasImportSource.set(true);
    EXPECT_EQ(model->steps().size(), 7u);

    permissions->status.set(nothingGranted);
    model->advance();
    ASSERT_EQ(model->step.get(), Step::pasteboardAccess);
    // A zero-based position and the number of steps: second of eight.
    EXPECT_EQ(model->stepIndex(), (std::pair<std::size_t, std::size_t>{1, 8}));
    grant(everythingGranted);
    EXPECT_EQ(model->steps().size(), 8u) << "a grant does not pull the shown step away";
    // Stops 100 ms short of the 0.8 s delay, so the next 100 ms show exactly when the step
    // changes.
    advance(Duration::milliseconds(700), Duration::milliseconds(100));
    EXPECT_EQ(model->step.get(), Step::pasteboardAccess);
    advance(Duration::milliseconds(100), Duration::milliseconds(100));
    EXPECT_EQ(model->step.get(), Step::shortcut) << "0.8 s after the grant";
}

TEST_F(OnboardingModelTest, AGrantAdvancesOnlyFromItsOwnStepAndOnlyIfTheUserStays)
{
    // The layout step asks for no permission, so a grant arriving there must not move the user,
    // even after a full second.
    model->goTo(Step::layout);
    grant(everythingGranted);
    advance(Duration::seconds(1), Duration::milliseconds(100));
    EXPECT_EQ(model->step.get(), Step::layout);

    model->goTo(Step::accessibility);
    grant(everythingGranted);
    advance(Duration::milliseconds(400), Duration::milliseconds(100));
    // Going to the step already shown still counts as a move and cancels the advance. By the last
    // check 1.4 s have passed since the grant, well beyond the delay.
    model->goTo(Step::accessibility);
    advance(Duration::seconds(1), Duration::milliseconds(100));
    EXPECT_EQ(model->step.get(), Step::accessibility) << "a step change within 0.8 s cancels the advance";
}

// Four questions in two seconds come to one every 500 ms on the accessibility step, two come to
// one a second on the pasteboard step, and other steps ask nothing.
TEST_F(OnboardingModelTest, PermissionsArePolledOnlyWhileAPermissionStepShows)
{
    struct Case {
        Step step;
        int questionsInTwoSeconds;
    };
    for (const Case& testCase : {Case{Step::accessibility, 4}, Case{Step::pasteboardAccess, 2}, Case{Step::layout, 0}}) {
        SCOPED_TRACE(static_cast<int>(testCase.step));
        model->goTo(testCase.step);
        // The checker counts across rows, so each row compares with the count at its own start.
        const int before = checker->trustSnapshotQuestions();
        advance(Duration::seconds(2), Duration::milliseconds(100));
        EXPECT_EQ(checker->trustSnapshotQuestions() - before, testCase.questionsInTwoSeconds);
    }
    // Finishes from the step that polls most often, where a poll left running would be noticed.
    model->goTo(Step::accessibility);
    model->finish(std::nullopt);
    const int before = checker->trustSnapshotQuestions();
    advance(Duration::seconds(2), Duration::milliseconds(100));
    EXPECT_EQ(checker->trustSnapshotQuestions(), before) << "finishing stops the poll";
}

TEST_F(OnboardingModelTest, MovingThroughTheSteps)
{
    // There is nothing before the first step, so going back stays there.
    model->goBack();
    EXPECT_EQ(model->step.get(), Step::welcome);

    model->goTo(Step::layout);
    // Opening the panel by shortcut counts only on the shortcut step; on the layout step it is
    // ignored.
    model->noteOpenedWithHotkey();
    EXPECT_FALSE(model->openedWithHotkey.get());
    model->goTo(Step::shortcut);
    model->noteOpenedWithHotkey();
    EXPECT_TRUE(model->openedWithHotkey.get());
    EXPECT_EQ(model->step.get(), Step::shortcut) << "the step says it worked while the panel shows";
    model->notePanelClosed(PanelCloseReason::escape);
    EXPECT_EQ(model->step.get(), Step::layout);
    // A later panel, opened some other way, moves nothing; nor does one closed after the user went on.
    model->goBack();
    model->notePanelClosed(PanelCloseReason::escape);
    EXPECT_EQ(model->step.get(), Step::shortcut);
    // Moving on and coming back forgets the opening, so the close that follows has nothing to
    // complete.
    model->noteOpenedWithHotkey();
    model->advance();
    model->goBack();
    model->notePanelClosed(PanelCloseReason::escape);
    EXPECT_EQ(model->step.get(), Step::shortcut);
    // Closed as the focus went elsewhere (a click on the onboarding window's Continue or Back,
    // say), the panel leaves the move to the user; pasting or pressing the shortcut again moves on.
    model->noteOpenedWithHotkey();
    model->notePanelClosed(PanelCloseReason::lostFocus);
    EXPECT_EQ(model->step.get(), Step::shortcut);
    model->notePanelClosed(PanelCloseReason::escape);
    EXPECT_EQ(model->step.get(), Step::shortcut) << "the close was spent on the focus leaving";
    // Pasting or toggling completes the step just as escape does; only a lost focus leaves it
    // alone.
    for (const PanelCloseReason reason : {PanelCloseReason::pasted, PanelCloseReason::hotkeyToggle}) {
        model->goTo(Step::shortcut);
        model->noteOpenedWithHotkey();
        model->notePanelClosed(reason);
        EXPECT_EQ(model->step.get(), Step::layout);
    }

    model->hasImportSource.set(true);
    model->goTo(Step::importHistory);
    // Hides the step while it is the current one, so the model has no position to count on from.
    model->hasImportSource.set(false);
    model->advance();
    EXPECT_EQ(model->step.get(), Step::welcome) << "a step no longer shown goes back to the first";

    model->goTo(Step::practice);
    // Entering practice starts adding the samples; this lets that work finish before the model is
    // closed.
    main.runUntilIdle();
    model->recordPractice(&Practice::usedQueue);
    // Practice is the last step, so advancing from it finishes the onboarding. No choice about
    // launching at login is passed, and that preference stays off.
    model->advance();
    EXPECT_TRUE(model->isFinished.get());
    EXPECT_TRUE(preferences->hasFinishedOnboarding.get());
    EXPECT_FALSE(preferences->launchAtLogin.get());
    // The request to the capture side runs as a task, so its value is there only after the queue
    // has been drained.
    main.runUntilIdle();
    EXPECT_EQ(readsWhenUndetermined, true);

    model->restart(Step::welcome);
    EXPECT_FALSE(model->isFinished.get());
    EXPECT_EQ(model->step.get(), Step::welcome);
    EXPECT_TRUE(model->practice.get().usedQueue) << "restarting keeps what was practised";
}

TEST_F(OnboardingModelTest, PastesCountAsPracticeOnlyDuringIt)
{
    // On the welcome step a paste leaves no trace. The same call during practice would fill in the
    // record.
    model->notePaste(true, true);
    EXPECT_EQ(model->practice.get(), Practice{});
    model->goTo(Step::practice);
    model->notePaste(true, false);
    EXPECT_EQ(model->practice.get(), (Practice{true, true, false, false}));
    model->finish(true);
    EXPECT_TRUE(preferences->launchAtLogin.get());
    // Practice ended with finish(), so this paste may no longer mark `transformed`.
    model->notePaste(false, true);
    EXPECT_FALSE(model->practice.get().transformed);
}

TEST_F(OnboardingModelTest, GrantingThePasteKeyUndoesTheCopyOnlyChoice)
{
    grant(everythingGranted);
    // Set straight in the preferences, as a user might elsewhere. The model did not make this
    // choice and must leave it alone when a grant arrives.
    preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    grant(everythingGranted);
    EXPECT_EQ(preferences->pasteMode.get(), PasteRequest::Mode::copyOnly) << "not the model's choice to undo";

    model->goTo(Step::accessibility);
    // Remembers that the choice was made here and moves on to the next step. The later grant finds
    // that mark, clears it and sets direct pasting again.
    model->chooseCopyOnly();
    EXPECT_TRUE(model->choseCopyOnly.get());
    EXPECT_EQ(model->step.get(), Step::privacy);
    grant(everythingGranted);
    EXPECT_FALSE(model->choseCopyOnly.get());
    EXPECT_EQ(preferences->pasteMode.get(), PasteRequest::Mode::direct);
}

TEST_F(OnboardingModelTest, PracticeAddsThreeSamplesOnceWithTheSentenceNewest)
{
    model->goTo(Step::practice);
    main.runUntilIdle();
    ASSERT_EQ(model->sampleClips.get().size(), 3u);
    EXPECT_EQ(liveTexts().front(), AppCoreStrings::onboardingSampleSentence());

    // Leaving practice and returning must add nothing, so the store still holds three clips.
    model->goTo(Step::privacy);
    model->goTo(Step::practice);
    main.runUntilIdle();
    EXPECT_EQ(clips->live().size(), 3u);

    syncWarm();
    // The oldest sample is pinned only in the panel's warm list; the store's copy stays unpinned.
    // Keeping it therefore depends on the model asking the panel, which is why the list is set
    // before finish().
    ClipSummary pinned = clips->live().back();
    pinned.isPinned = true;
    std::vector<ClipSummary> warm = clips->live();
    warm.back() = pinned;
    panel->setWarm(warm);
    model->finish(std::nullopt);
    main.runUntilIdle();
    const std::vector<std::vector<ClipID>> deletions = clips->deletions();
    ASSERT_EQ(deletions.size(), 1u);
    // Three samples less the pinned one, deleted in a single call.
    EXPECT_EQ(deletions.front().size(), 2u);
    EXPECT_EQ(std::count(deletions.front().begin(), deletions.front().end(), pinned.id), 0) << "a sample the user pinned stays";
    std::vector<std::string> deletedBy;
    // One ledger entry is expected for each deleted clip, with a detail that sets it apart from a
    // deletion by the user.
    for (const LedgerEntry& entry : ledger->appended())
        if (entry.kind == LedgerEntry::Kind::deleted)
            deletedBy.push_back(entry.detail.value_or(""));
    EXPECT_EQ(deletedBy, std::vector<std::string>(2, "onboardingSamples")) << "the user deleted none of them";
}

TEST_F(OnboardingModelTest, ASampleTheUserAlreadyHadIsNeverDeleted)
{
    // Stored before practice begins, with the same text as one of the samples. The model then
    // tracks only the two it really added, and discarding them leaves this clip behind.
    clips->add(testing::summary(1, AppCoreStrings::onboardingSampleLink()));
    model->goTo(Step::practice);
    main.runUntilIdle();
    EXPECT_EQ(model->sampleClips.get().size(), 2u);
    model->discardSampleClips();
    main.runUntilIdle();
    EXPECT_EQ(liveTexts(), std::vector<std::string>{AppCoreStrings::onboardingSampleLink()});
}

TEST_F(OnboardingModelTest, ClosingWhileSamplesAreAddedDeletesThoseStoredAfterwardsToo)
{
    // The gate holds each sample back before it is stored. One is let through, the discard comes
    // while the run is still under way, and the rest follow after it.
    capture->textGate.close();
    model->goTo(Step::practice);
    main.runUntilIdle();
    capture->textGate.passOne();
    main.runUntilIdle();
    model->discardSampleClips();
    main.runUntilIdle();
    // Lets the remaining samples arrive after the discard. The model must delete these as well, or
    // they would stay in the user's history.
    capture->textGate.open();
    main.runUntilIdle();

    EXPECT_TRUE(model->sampleClips.get().empty());
    EXPECT_TRUE(clips->live().empty()) << "every sample of the run is gone";
}

} // namespace
} // namespace tavlo
