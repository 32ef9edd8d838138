/*
 * Runs the walkthrough as a state machine around the current step. The list of steps is recomputed
 * on each request, advance() and goBack() find their neighbour in it, and goTo() makes the change
 * together with the polling or sampling the new step needs. Permission grants and panel closes
 * come in as events and end in advance() when they fit the current step. The other models are held
 * weakly and locked at each use, so one that has gone only drops its own effect. Adding and
 * discarding samples can overlap, and two flags reconcile them.
 */
#include "TavloAppCore/OnboardingModel.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <utility>

namespace tavlo {

// Shared ownership is required: the coroutines call shared_from_this() and the grant task takes
// weak_from_this().
std::shared_ptr<OnboardingModel> OnboardingModel::make(MainExecutor& main, ContinuousClock& clock, Links links)
{
    return std::make_shared<OnboardingModel>(Private{}, main, clock, std::move(links));
}

OnboardingModel::OnboardingModel(Private, MainExecutor& main, ContinuousClock& clock, Links links)
    : permissions(std::move(links.permissions)), capture(std::move(links.capture)), panel(std::move(links.panel)),
      preferences(std::move(links.preferences)), main_(main), clock_(clock)
{
}

// Filters allSteps, keeping its order. With no import source and pasteboard access already
// allowed, six of the eight remain. Without a permissions model, access counts as not allowed and
// its step is shown.
std::vector<OnboardingModel::Step> OnboardingModel::steps() const
{
    const std::shared_ptr<PermissionsModel> permissionsModel = permissions.lock();
    const bool pasteboardAllowed = permissionsModel && permissionsModel->status.get().pasteboard == PasteboardAccessState::allowed;
    std::vector<Step> shown;
    for (const Step each : allSteps) {
        if (each == Step::importHistory && !hasImportSource.get())
            continue;
        // Once shown, the step stays, so a grant made on it does not pull it away under the user.
        if (each == Step::pasteboardAccess && !showedPasteboardStep.get() && pasteboardAllowed)
            continue;
        shown.push_back(each);
    }
    return shown;
}

// The position counts from zero: when those same six steps show, the shortcut step gives {1, 6}.
std::pair<std::size_t, std::size_t> OnboardingModel::stepIndex() const
{
    const std::vector<Step> shown = steps();
    const auto found = std::find(shown.begin(), shown.end(), step.get());
    return {found == shown.end() ? 0 : static_cast<std::size_t>(found - shown.begin()), shown.size()};
}

bool OnboardingModel::canSkip() const
{
    switch (step.get()) {
    case Step::pasteboardAccess:
    case Step::layout:
    case Step::accessibility:
    case Step::importHistory:
    case Step::practice:
        return true;
    case Step::welcome:
    case Step::shortcut:
    case Step::privacy:
        return false;
    }
    return false;
}

void OnboardingModel::goTo(Step next)
{
    // A pending move after a grant belongs to the step being left; cancelled here, it cannot carry
    // the user on from the new one.
    advanceTask_.cancel();
    advancesWhenPanelCloses_ = false;
    step.set(next);
    const std::shared_ptr<PermissionsModel> permissionsModel = permissions.lock();
    switch (next) {
    case Step::practice:
        // Coming back to this step adds nothing while samples are still held, since
        // addSampleClips() then returns at once.
        spawnDetached(main_, addSampleClips());
        stopPermissionPoll();
        return;
    case Step::accessibility:
        if (permissionsModel)
            permissionsModel->startPolling(accessibilityPollInterval);
        return;
    case Step::pasteboardAccess:
        showedPasteboardStep.set(true);
        if (permissionsModel)
            permissionsModel->startPolling(pasteboardPollInterval);
        return;
    default:
        stopPermissionPoll();
        return;
    }
}

void OnboardingModel::stopPermissionPoll()
{
    if (const std::shared_ptr<PermissionsModel> permissionsModel = permissions.lock())
        permissionsModel->stopPolling();
}

// A current step that is no longer shown, such as import after its source went, leads to the first
// step. That one exists because welcome is never filtered out. Past the last step the walkthrough
// finishes, with no answer about launching at login.
void OnboardingModel::advance()
{
    const std::vector<Step> shown = steps();
    const auto current = std::find(shown.begin(), shown.end(), step.get());
    if (current == shown.end())
        goTo(shown.front());
    else if (current + 1 == shown.end())
        finish(std::nullopt);
    else
        goTo(*(current + 1));
}

void OnboardingModel::goBack()
{
    const std::vector<Step> shown = steps();
    const auto current = std::find(shown.begin(), shown.end(), step.get());
    if (current != shown.end() && current != shown.begin())
        goTo(*(current - 1));
}

void OnboardingModel::skip()
{
    if (canSkip())
        advance();
}

void OnboardingModel::restart(Step from)
{
    // Cleared before the move because permissionsChanged() ignores grants while the walkthrough is
    // finished.
    isFinished.set(false);
    goTo(from);
}

// An empty answer leaves the launch-at-login setting as it was.
void OnboardingModel::finish(std::optional<bool> launchAtLogin)
{
    if (launchAtLogin && preferences)
        preferences->launchAtLogin.set(*launchAtLogin);
    discardSampleClips();
    stopPermissionPoll();
    isFinished.set(true);
    if (preferences)
        preferences->hasFinishedOnboarding.set(true);
    if (const std::shared_ptr<CaptureStatusModel> captureModel = capture.lock())
        finishTask_ = spawn(main_, readWhenAccessUndetermined(captureModel));
}

// The parameter keeps the capture model alive until the call has completed, although this model
// links to it only weakly.
Task<void> OnboardingModel::readWhenAccessUndetermined(std::shared_ptr<CaptureStatusModel> capture)
{
    if (capture->setReadWhenAccessUndetermined)
        co_await capture->setReadWhenAccessUndetermined(true);
}

void OnboardingModel::noteOpenedWithHotkey()
{
    if (step.get() != Step::shortcut)
        return;
    openedWithHotkey.set(true);
    advancesWhenPanelCloses_ = true;
}

void OnboardingModel::notePanelClosed(PanelCloseReason reason)
{
    // The exchange comes first, so any close uses up the flag. After a close by lost focus, a
    // later close does not advance until the hotkey has opened the panel again.
    if (std::exchange(advancesWhenPanelCloses_, false) && reason != PanelCloseReason::lostFocus && step.get() == Step::shortcut)
        advance();
}

void OnboardingModel::chooseCopyOnly()
{
    // Remembered so that permissionsChanged() can tell this fallback from a copy-only mode the
    // user set elsewhere, and undo only the fallback.
    choseCopyOnly.set(true);
    if (preferences)
        preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    advance();
}

Task<void> OnboardingModel::startCapturing()
{
    const auto self = shared_from_this();
    if (const std::shared_ptr<CaptureStatusModel> captureModel = capture.lock())
        co_await captureModel->start();
    advance();
}

void OnboardingModel::recordPractice(bool Practice::*field)
{
    // The value is copied, changed and set whole, because observers hear of a change only through
    // set().
    Practice current = practice.get();
    current.*field = true;
    practice.set(current);
}

// Flags are only ever raised: a plain paste after a transformed one leaves transformed true.
void OnboardingModel::notePaste(bool changedShape, bool transformed)
{
    if (step.get() != Step::practice || isFinished.get())
        return;
    recordPractice(&Practice::pasted);
    if (changedShape)
        recordPractice(&Practice::changedShape);
    if (transformed)
        recordPractice(&Practice::transformed);
}

void OnboardingModel::permissionsChanged(const PermissionStatus& status)
{
    // The paste keystroke is possible again, so the copy-only fallback is no longer needed.
    if (choseCopyOnly.get() && status.postEvents) {
        choseCopyOnly.set(false);
        // Direct pasting returns only if the mode is still copy-only, so another mode chosen since
        // is kept.
        if (preferences && preferences->pasteMode.get() == PasteRequest::Mode::copyOnly)
            preferences->pasteMode.set(PasteRequest::Mode::direct);
    }
    const Step current = step.get();
    const bool granted = (current == Step::pasteboardAccess && status.pasteboard == PasteboardAccessState::allowed)
        || (current == Step::accessibility && status.postEvents);
    if (!granted || isFinished.get())
        return;
    advanceTask_ = spawn(main_, advanceAfterGrant(weak_from_this(), &clock_, current));
}

Task<void> OnboardingModel::advanceAfterGrant(std::weak_ptr<OnboardingModel> weak, ContinuousClock* clock, Step granted)
{
    const bool elapsed = co_await clock->sleep(grantAdvanceDelay);
    if (!elapsed)
        co_return;
    const std::shared_ptr<OnboardingModel> self = weak.lock();
    // The user may have moved during the pause; only the step the grant belonged to is advanced.
    if (self && self->step.get() == granted)
        self->advance();
}

std::vector<std::string> OnboardingModel::sampleTexts()
{
    return {AppCoreStrings::onboardingSampleSentence(), AppCoreStrings::onboardingSampleLink(), AppCoreStrings::onboardingSampleList()};
}

Task<void> OnboardingModel::addSampleClips()
{
    const auto self = shared_from_this();
    if (!sampleClips.get().empty() || isAddingSampleClips_)
        co_return;
    if (!capture.lock())
        co_return;
    // Raised before the first await, so a second call arriving meanwhile returns instead of adding
    // the texts twice.
    isAddingSampleClips_ = true;
    discardedWhileAdding_ = false;
    // The sentence goes last, so it is the newest clip.
    const std::vector<std::string> texts = sampleTexts();
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        // Locked anew for each text, since the capture model may go away during an await. The
        // local pointer then holds it until this text is stored.
        const std::shared_ptr<CaptureStatusModel> captureModel = capture.lock();
        const std::shared_ptr<CaptureControlling> port = captureModel ? captureModel->capturePort() : nullptr;
        if (!port)
            continue;
        std::optional<IngestResult> stored;
        try {
            Task<std::optional<IngestResult>> capturing = port->captureText(*text, std::nullopt);
            stored = co_await capturing;
        } catch (...) {
            // After a failure, stored stays empty and the loop goes on with the next text.
            ignoringFailure("a sample that cannot be stored is left out", std::current_exception());
        }
        // A lifted clip is the user's own text: it is not ours to delete later.
        if (stored && stored->resultCase == IngestResult::Case::inserted) {
            std::vector<ClipID> added = sampleClips.get();
            added.push_back(stored->summary.id);
            sampleClips.set(std::move(added));
        }
    }
    isAddingSampleClips_ = false;
    // If the discard came after the first sample, it took that one alone; this second pass takes
    // the two added later.
    if (discardedWhileAdding_)
        discardSampleClips();
}

// The list is emptied before anything is deleted, so a repeated call does not delete the same
// clips twice. Without a panel model the identifiers are dropped and the clips stay in the
// history.
void OnboardingModel::discardSampleClips()
{
    if (isAddingSampleClips_)
        discardedWhileAdding_ = true;
    std::vector<ClipID> taken = sampleClips.get();
    sampleClips.set({});
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    if (taken.empty() || !panelModel)
        return;
    std::erase_if(taken, [this](const ClipID& clip) { return !isDisposableSample(clip); });
    if (!taken.empty())
        spawnDetached(main_, deleteSamples(panelModel, std::move(taken)));
}

// A sample the user pinned, titled or locked has become theirs.
bool OnboardingModel::isDisposableSample(const ClipID& clip) const
{
    // Needs a living panel model; discardSampleClips() holds one locked while it calls this.
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    const std::vector<ClipSummary>& warm = panelModel->warm();
    const auto found = std::find_if(warm.begin(), warm.end(), [&clip](const ClipSummary& each) { return each.id == clip; });
    // A clip missing from the warm list counts as disposable.
    return found == warm.end() || (!found->isPinned && !found->title && !found->isLocked);
}

// Static and holding the panel model itself, so the deletion does not depend on the onboarding
// model still existing.
Task<void> OnboardingModel::deleteSamples(std::shared_ptr<PanelModel> panel, std::vector<ClipID> clips)
{
    [[maybe_unused]] const ActionResult result =
        co_await panel->deleteClips(std::move(clips), std::string(PanelModel::deletedOnboardingSamples));
}

} // namespace tavlo
