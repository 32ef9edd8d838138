// The permissions paste and capture depend on. No operation fails.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PermissionStatus.h"
#include "TavloSystem/DesktopBackend.h"
#include "TavloSystem/PrivacyPane.h"

namespace tavlo {

// Whether Tavlo's paste keys may reach Wayland windows through the desktop's consent (its remote
// desktop portal): not needed where they reach them anyway (X11, a virtual keyboard), not offered
// where the desktop has no such portal.
enum class WaylandTyping { notNeeded, notOffered, notAllowed, allowed };

class PermissionChecking {
public:
    virtual ~PermissionChecking() = default;

    virtual Task<PermissionStatus> trustSnapshot() = 0;
    // Asks the desktop to prompt for accessibility access.
    virtual Task<void> requestAccessibility() = 0;
    // Asks the desktop to open the settings page.
    virtual Task<void> open(PrivacyPane pane) = 0;
    // Whether `open` would show a page: the desktop has one for the pane.
    virtual bool canOpen(PrivacyPane pane) const = 0;
    // The display server's protocols the adapters speak; X11 unless told otherwise.
    virtual DesktopBackend desktopBackend() const { return {}; }
    virtual WaylandTyping waylandTyping() const { return WaylandTyping::notNeeded; }
    // Whether the desktop keeps that consent from one session to the next.
    virtual bool keepsWaylandTypingConsent() const { return false; }
    // Shows the desktop's own consent dialog for typing into Wayland windows and waits for the
    // user's answer.
    virtual Task<WaylandTyping> allowWaylandTyping() { co_return waylandTyping(); }
};

} // namespace tavlo
