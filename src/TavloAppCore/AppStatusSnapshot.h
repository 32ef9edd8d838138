// The observed state of the whole application that the panel's banner and the menu-bar icon are
// decided from. The root model reads it from its models on demand, so a view that shows a decision
// refreshes whenever one of these inputs changes.
//
// "Accessibility granted" means the paste keystroke can be posted: on this desktop, XTEST.
#pragma once

#include "TavloAppCore/QueuePhase.h"
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/PasteboardAccessState.h"

#include <optional>

namespace tavlo {

struct AppStatusSnapshot {
    CaptureState captureState{CaptureState::Running{}};
    bool captureStarted = true; // false until capture is started: nothing is captured
    PasteboardAccessState pasteboardPermission = PasteboardAccessState::allowed; // of the permission status
    bool canPostKeystrokes = true;
    // The desktop lets Tavlo post keystrokes at all (a Wayland compositor may offer no virtual
    // keyboard): where it does not, copying is how it works here, not a permission lost.
    bool desktopPostsKeystrokes = true;
    bool copyOnlyPreference = false; // the `pasteMode` preference is copy-only
    bool databaseDamaged = false; // the panel's or the capture status's issue says so
    bool sensitiveCopyDropped = false; // the capture status's issue says a copy could not be sealed
    bool lowDisk = false;
    // The panel's shortcut as bound, when registering it failed, and whether another program
    // holds it.
    std::optional<KeyCombo> refusedPanelShortcut;
    bool panelShortcutHeldElsewhere = false;
    QueuePhase queuePhase = QueuePhase::none();

    // Pastes only copy: the user chose so, or the keystroke cannot be posted.
    bool isCopyOnly() const { return copyOnlyPreference || !canPostKeystrokes; }
    // The keystroke cannot be posted although the user wants pastes sent.
    bool isAccessibilityLost() const { return !canPostKeystrokes && !copyOnlyPreference && desktopPostsKeystrokes; }
    // The desktop asks for each read of the pasteboard, or refuses it.
    bool isPasteboardPermissionRestricted() const
    {
        return pasteboardPermission == PasteboardAccessState::ask || pasteboardPermission == PasteboardAccessState::denied;
    }
};

} // namespace tavlo
