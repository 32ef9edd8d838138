// A banner at the top of the panel; which are shown and in what order is the application model's
// banner list.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/PasteboardAccessState.h"
#include "TavloSupport/Timestamp.h"

#include <optional>

namespace tavlo {

struct PanelBanner {
    enum class Case {
        databaseProblem,
        pasteboardBlocked,
        accessibilityLost,
        panelShortcutRefused, // the panel's global shortcut could not be registered
        sensitiveCopyDropped, // a sensitive copy could not be sealed and was not stored
        capturePaused,
        copyOnlyReminder,
        desktopCopiesOnly, // the reminder where the desktop lets no application post keystrokes
        lowDisk,
    };

    Case bannerCase;
    std::optional<PasteboardAccessState> access; // only for `pasteboardBlocked`
    std::optional<Timestamp> pausedUntil; // only for `capturePaused`; none: no end time
    std::optional<KeyCombo> shortcut; // only for `panelShortcutRefused`
    bool heldByAnotherProgram = false; // only for `panelShortcutRefused`

    bool operator==(const PanelBanner&) const = default;
};

} // namespace tavlo
