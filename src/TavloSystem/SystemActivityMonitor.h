// What the machine and the user are doing: idle time, power saving, heat, secure input, and a
// stream of sleep, wake, lock, power and session events.
//
// Events come from the desktop's session notifications (logind, the screen saver,
// power-profiles-daemon); idle time from the X screen-saver extension. The desktop has no secure
// keyboard entry that one program could see, so that answer is always no. Events that arrive
// while nobody subscribes are lost; releasing the monitor ends every subscriber's stream.
#pragma once

#include "TavloSystem/DesktopSessionNotificationCenter.h"
#include "TavloSystem/NotificationObservation.h"
#include "TavloSystem/StreamBroadcaster.h"
#include "TavloSystem/SystemActivityMonitoring.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class X11Desktop;

class SystemActivityMonitor final : public SystemActivityMonitoring {
public:
    struct Sources {
        std::string systemBusAddress = DBusConnection::systemBusAddress();
        std::string sessionBusAddress = DBusConnection::sessionBusAddress();
        std::string displayName; // empty: $DISPLAY
    };

    SystemActivityMonitor();
    explicit SystemActivityMonitor(const Sources& sources);
    ~SystemActivityMonitor() override;

    double idleSeconds() override;
    bool isLowPowerModeEnabled() override;
    ThermalState thermalState() override;
    bool isSecureInputActive() override;
    AsyncStream<SystemActivityEvent> events() override;

private:
    std::shared_ptr<StreamBroadcaster<SystemActivityEvent>> broadcaster_;
    std::unique_ptr<DesktopSessionNotificationCenter> sessionCenter_;
    std::unique_ptr<X11Desktop> desktop_; // none without an X server
    std::optional<NotificationObservation> observation_;
};

} // namespace tavlo
