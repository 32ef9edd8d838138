// The permissions paste and capture depend on, as this desktop grants them.
//
// On a Wayland session served through Wayland protocols, posting events needs the compositor's
// virtual keyboard instead of XTEST (the environment says which); the rest stays.
//
// Nothing here asks the user. Accessibility counts as granted when the session's accessibility
// bus is enabled (assistive technologies on); posting events needs the X server's XTEST
// extension; the clipboard is open to every client of the X server, so reading it is always
// allowed. Nothing asks the user for these: the one settings page there is, the desktop's
// assistive-technology switch, opens where the desktop is known (DesktopSettingsPage.h); other
// requests are logged only.
#pragma once

#include "TavloSupport/Log.h"
#include "TavloSystem/PermissionChecking.h"
#include "TavloSystem/TrustSnapshot.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class WaylandWindowTyping;

class SystemPermissions final : public PermissionChecking {
public:
    struct Environment {
        std::function<bool()> isAccessibilityEnabled;
        std::function<bool()> canPostEvents;
        std::function<bool()> canListenToEvents;
        // The command that opens a pane's page, or none; and the one way it is started.
        std::function<std::optional<std::vector<std::string>>(PrivacyPane)> settingsCommand;
        std::function<void(const std::vector<std::string>&)> start;
        // Which display server's protocols the desktop adapters speak.
        DesktopBackend backend;
        // Typing into Wayland windows through the desktop's consent; null where not needed.
        std::shared_ptr<WaylandWindowTyping> waylandTyping;
    };

    // The user's session bus and $DISPLAY.
    SystemPermissions();
    explicit SystemPermissions(Environment environment);

    Task<PermissionStatus> trustSnapshot() override;
    Task<void> requestAccessibility() override;
    Task<void> open(PrivacyPane pane) override;
    bool canOpen(PrivacyPane pane) const override;
    DesktopBackend desktopBackend() const override { return environment_.backend; }
    WaylandTyping waylandTyping() const override;
    bool keepsWaylandTypingConsent() const override;
    Task<WaylandTyping> allowWaylandTyping() override;

    // The reading of the diagnostics report; answers at once.
    TrustSnapshot keystrokeAccess() const;

    static Environment liveEnvironment(std::string sessionBusAddress, std::string displayName);

private:
    Environment environment_;
    Logger logger_;
};

} // namespace tavlo
