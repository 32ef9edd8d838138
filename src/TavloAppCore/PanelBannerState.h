// Which one banner the panel shows at its top, and what the user has dismissed during this run.
//
// Candidates in priority order: a damaged database, a blocked or restricted pasteboard, a lost
// keystroke permission, a panel shortcut that could not be registered, a dropped sensitive copy, a
// pause, the copy-only reminder (on a desktop that lets no application post keystrokes, which
// no permission can change, it says that Tavlo copies and the user pastes), low disk space; the
// first one not dismissed is shown. Only a pause, the reminder and low disk can be dismissed. A dismissed pause
// hides only a pause with the same end time; the reminder comes back 24 hours after its
// dismissal; low disk stays hidden until the application quits. Nothing here is persisted.
//
// Time only passes when read: the reminder's return notifies no one, a view shows it at its next
// read. Confined to the main executor like the root model that holds it.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/AppStatusSnapshot.h"
#include "TavloAppCore/PanelBanner.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <vector>

namespace tavlo {

class PanelBannerState {
public:
    static constexpr Duration copyOnlyReminderInterval = Duration::hours(24);

    Observable<std::vector<PanelBanner>> dismissedBanners;
    Observable<std::optional<Timestamp>> copyOnlyReminderDismissedAt;

    // The banner to show now, or none.
    std::optional<PanelBanner> shown(const AppStatusSnapshot& status, Timestamp now) const;
    // Records the user's dismissal; banners that cannot be dismissed are left alone.
    void dismiss(const PanelBanner& banner, Timestamp now);

private:
    bool isDismissed(const PanelBanner& banner) const;
    bool isCopyOnlyReminderDue(Timestamp now) const;
};

} // namespace tavlo
