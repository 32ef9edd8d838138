// The permissions paste and capture depend on, as this desktop grants them.
//
// Nothing here asks the user. Accessibility counts as granted when the session's accessibility
// bus is enabled (assistive technologies on); posting events needs the X server's XTEST
// extension; the clipboard is open to every client of the X server, so reading it is always
// allowed. The desktop has no privacy settings to send the user to, so requests are logged only.
#pragma once

#include "TavloSupport/Log.h"
#include "TavloSystem/PermissionChecking.h"
#include "TavloSystem/TrustSnapshot.h"

#include <functional>

namespace tavlo {

class SystemPermissions final : public PermissionChecking {
public:
    struct Environment {
        std::function<bool()> isAccessibilityEnabled;
        std::function<bool()> canPostEvents;
        std::function<bool()> canListenToEvents;
    };

    // The user's session bus and $DISPLAY.
    SystemPermissions();
    explicit SystemPermissions(Environment environment);

    Task<PermissionStatus> trustSnapshot() override;
    Task<void> requestAccessibility() override;
    Task<void> open(PrivacyPane pane) override;

    // The reading of the diagnostics report; answers at once.
    TrustSnapshot keystrokeAccess() const;

    static Environment liveEnvironment(std::string sessionBusAddress, std::string displayName);

private:
    Environment environment_;
    Logger logger_;
};

} // namespace tavlo
