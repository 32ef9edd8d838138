// The permissions paste and capture depend on. No operation fails.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PermissionStatus.h"
#include "TavloSystem/DesktopBackend.h"
#include "TavloSystem/PrivacyPane.h"

namespace tavlo {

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
};

} // namespace tavlo
