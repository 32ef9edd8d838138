/*
 * Judges the panel's banner anew on each call from a status snapshot and the given time, storing
 * none of the result. The only state kept is what was dismissed, and it takes two routes: the
 * reminders leave one timestamp that is consulted before such a banner becomes a candidate, while
 * a pause or low disk joins a list that filters the finished candidates. `dismiss` writes both
 * stores and `shown` reads them.
 */
#include "TavloAppCore/PanelBannerState.h"

#include <algorithm>

namespace tavlo {

std::optional<PanelBanner> PanelBannerState::shown(const AppStatusSnapshot& status, Timestamp now) const
{
    using Case = PanelBanner::Case;
    // The order of the pushes below is the priority, because the search at the end takes the first
    // match; moving a block changes which banner wins.
    std::vector<PanelBanner> candidates;
    if (status.databaseDamaged)
        candidates.push_back({Case::databaseProblem});
    // A blocked capture state supplies its own access value and wins over the snapshot's
    // permission, so at most one pasteboard banner is added.
    if (const auto* blocked = std::get_if<CaptureState::Blocked>(&status.captureState.state))
        candidates.push_back({Case::pasteboardBlocked, blocked->access});
    else if (status.isPasteboardPermissionRestricted())
        candidates.push_back({Case::pasteboardBlocked, status.pasteboardPermission});
    if (status.isAccessibilityLost())
        candidates.push_back({Case::accessibilityLost});
    if (status.refusedPanelShortcut)
        candidates.push_back({.bannerCase = Case::panelShortcutRefused,
                              .shortcut = status.refusedPanelShortcut,
                              .heldByAnotherProgram = status.panelShortcutHeldElsewhere});
    if (status.sensitiveCopyDropped)
        candidates.push_back({Case::sensitiveCopyDropped});
    if (const auto* paused = std::get_if<CaptureState::Paused>(&status.captureState.state))
        candidates.push_back({Case::capturePaused, std::nullopt, paused->until});
    // Both forms of the reminder share one dismissal time, so dismissing either hides the other as
    // well.
    if (status.isCopyOnly() && isCopyOnlyReminderDue(now))
        candidates.push_back({status.desktopPostsKeystrokes ? Case::copyOnlyReminder : Case::desktopCopiesOnly});
    if (status.lowDisk)
        candidates.push_back({Case::lowDisk});

    const auto first =
        std::find_if(candidates.begin(), candidates.end(), [this](const PanelBanner& banner) { return !isDismissed(banner); });
    if (first == candidates.end())
        return std::nullopt;
    return *first;
}

void PanelBannerState::dismiss(const PanelBanner& banner, Timestamp now)
{
    switch (banner.bannerCase) {
    case PanelBanner::Case::databaseProblem:
    case PanelBanner::Case::pasteboardBlocked:
    case PanelBanner::Case::accessibilityLost:
    case PanelBanner::Case::panelShortcutRefused: // choosing another shortcut clears it
    case PanelBanner::Case::sensitiveCopyDropped: // closing clears its cause instead
        return;
    case PanelBanner::Case::copyOnlyReminder:
    case PanelBanner::Case::desktopCopiesOnly:
        copyOnlyReminderDismissedAt.set(now);
        return;
    case PanelBanner::Case::capturePaused:
    case PanelBanner::Case::lowDisk:
        // Keeps each dismissed banner in the list once and avoids a needless write to the
        // observable.
        if (isDismissed(banner))
            return;
        auto dismissed = dismissedBanners.get();
        dismissed.push_back(banner);
        dismissedBanners.set(std::move(dismissed));
        return;
    }
}

bool PanelBannerState::isDismissed(const PanelBanner& banner) const
{
    const auto dismissed = dismissedBanners.get();
    // Equality covers every field: a dismissed pause until 15:00 does not match one until 16:00,
    // while a low disk banner carries no details and matches any other.
    return std::find(dismissed.begin(), dismissed.end(), banner) != dismissed.end();
}

bool PanelBannerState::isCopyOnlyReminderDue(Timestamp now) const
{
    const auto dismissedAt = copyOnlyReminderDismissedAt.get();
    // With no dismissal recorded the reminder is due. Dismissed at 09:00 on Monday, it is due
    // again from exactly 09:00 on Tuesday.
    return !dismissedAt || now >= dismissedAt->advancedSaturating(copyOnlyReminderInterval);
}

} // namespace tavlo
