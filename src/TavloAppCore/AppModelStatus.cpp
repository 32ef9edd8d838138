// What the user interface asks of the whole application's state: the panel's banner, the menu-bar
// icon and menu, the secure-entry notice and key names. Each answer is read from the models on
// demand, so a view that shows it follows every input.
#include "TavloAppCore/AppModel.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/KeyNameCache.h"
#include "TavloAppCore/MenuClipCaches.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/SystemActivityMonitoring.h"

namespace tavlo {

namespace {

bool saysDatabaseDamaged(const std::optional<UserFacingIssue>& issue)
{
    // No issue at all counts as not damaged; the test for a value must come before the code is
    // read.
    return issue && issue->code == UserFacingIssue::Code::databaseDamaged;
}

} // namespace

// The single gathering point behind both panelBanners and menuBarState, so the banner and the
// menu-bar icon judge by the same inputs. It changes nothing.
AppStatusSnapshot AppModel::statusSnapshot() const
{
    const PermissionStatus permission = permissions->status.get();
    std::optional<KeyCombo> refusedPanelShortcut;
    bool heldElsewhere = false;
    const HotkeyAction panelAction(HotkeyAction::Case::togglePanel);
    if (hotkeys && preferences) {
        // The errors and bindings are copied into locals, which keeps the iterators found below
        // valid while they are read.
        const HotkeyCoordinator::RegistrationErrors errors = hotkeys->registrationErrors().get();
        const HotkeyBindings bound = preferences->globalHotkeys.get();
        const auto error = errors.find(panelAction);
        const auto combo = bound.find(panelAction);
        // A refusal is reported only if the action still has a binding. With an error on record
        // but no key combination bound, the shortcut stays empty and heldElsewhere stays false.
        if (error != errors.end() && combo != bound.end()) {
            refusedPanelShortcut = combo->second;
            heldElsewhere = error->second.code() == HotkeyError::Code::heldByAnotherProgram;
        }
    }
    return AppStatusSnapshot{
        .captureState = capture->state.get(),
        .captureStarted = capture->isStarted.get(),
        .pasteboardPermission = permission.pasteboard,
        .canPostKeystrokes = permissions->canPostKeystrokes(),
        .desktopPostsKeystrokes = permissions->desktopBackend().postsKeystrokesItself(),
        .copyOnlyPreference = copyOnly->chosen.get(),
        .databaseDamaged = saysDatabaseDamaged(panel->issue.get()) || saysDatabaseDamaged(capture->issue.get()),
        .sensitiveCopyDropped = capture->saysDroppedSensitiveCopy(),
        .lowDisk = capture->isLowOnDisk.get(),
        .refusedPanelShortcut = refusedPanelShortcut,
        .panelShortcutHeldElsewhere = heldElsewhere,
        .queuePhase = queue->phase(),
    };
}

std::optional<PanelBanner> AppModel::panelBanners() const
{
    // Uses the same clock as dismissBanner, so a dismissal and the later question whether to show
    // the banner are on one time scale.
    return bannerState.shown(statusSnapshot(), time->now());
}

void AppModel::dismissBanner(const PanelBanner& banner)
{
    // Closed, it is gone until the next copy that cannot be sealed.
    if (banner.bannerCase == PanelBanner::Case::sensitiveCopyDropped) {
        // This banner is cleared at its source in the capture model, and the early return keeps it
        // out of bannerState. Recorded there as dismissed, it could stay hidden when another copy
        // is dropped.
        capture->clearDroppedSensitiveCopy();
        return;
    }
    bannerState.dismiss(banner, time->now());
}

MenuBarState AppModel::menuBarState() const
{
    // Dismissals are not consulted: closing a banner leaves the menu-bar state as it was.
    return MenuBarState::of(statusSnapshot());
}

std::vector<ClipSummary> AppModel::menuBarRecentClips() const
{
    // The enumerator's own value is used as the count, so new choices must be numbered by how many
    // clips they show.
    const std::size_t count = static_cast<std::size_t>(preferences ? preferences->menuBarRecentCount.get() : MenuBarRecentCount::ten);
    // The lock state is passed along here, whereas the two methods below test it themselves. A
    // preview panel's sample clips take the place of the warm ones.
    return MenuClipCaches::recentClips(appLock->isLockedNow(), panel->previewData ? panel->previewData->clips : panel->warm(), count);
}

std::unordered_map<PinboardID, std::vector<ClipSummary>> AppModel::menuBarPinboardClips() const
{
    // Tested before the caches are read, so nothing they hold is returned while the application is
    // locked.
    if (appLock->isLockedNow())
        return {};
    return menuCaches->pinboardClips();
}

std::vector<ClipSummary> AppModel::menuBarPinnedClips() const
{
    if (appLock->isLockedNow())
        return {};
    return menuCaches->pinnedClips();
}

void AppModel::refreshSecureInput()
{
    // Without an activity monitor, secure input counts as inactive.
    const bool isActive = activityMonitor_ && activityMonitor_->isSecureInputActive();
    // The previous notice goes in with the new observation, so the result can build on it instead
    // of starting over at each refresh.
    secureInput.set(SecureInputNotice::observed(secureInput.get(), isActive, panel->currentFrontmost(), time->now()));
}

std::optional<SecureInputNotice> AppModel::recentSecureInput() const
{
    std::optional<SecureInputNotice> notice = secureInput.get();
    // A notice past its time is only withheld from the answer; it stays in secureInput, where the
    // next refresh reads it.
    if (notice && !notice->isReportable(time->now()))
        return std::nullopt;
    return notice;
}

std::string AppModel::keyName(const KeyCombo& combo) const
{
    return keyNames->keyName(combo);
}

Task<void> AppModel::refreshKeyNames(std::vector<KeyCombo> combos)
{
    // Not a coroutine itself: the combinations are moved on at once and the caller gets the
    // cache's own task.
    return keyNames->refreshKeyNames(std::move(combos));
}

} // namespace tavlo
