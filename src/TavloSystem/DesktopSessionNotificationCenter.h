// The desktop's session and power signals, posted as named notifications.
//
// logind tells of sleep and wake (PrepareForSleep) and of our login session being locked or
// switched away from (its LockedHint and Active properties); the screen saver tells of locking
// too (ActiveChanged); power-profiles-daemon tells of the power-saver profile and of running
// hot. This centre listens on the system and session buses and posts one notification per
// change: a lock seen both by logind and by the screen saver is posted once. Signals are believed
// only from the owners of those services' names. A bus or service that is missing is skipped:
// its notifications never come, and the power state reads as normal.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TavloSystem/LocalNotificationCenter.h"
#include "TavloSystem/NotificationCenter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class DesktopSessionNotificationCenter final : public NotificationCenter {
public:
    static constexpr const char* willSleep = "DesktopSessionWillSleep";
    static constexpr const char* didWake = "DesktopSessionDidWake";
    static constexpr const char* screenIsLocked = "DesktopSessionScreenIsLocked";
    static constexpr const char* screenIsUnlocked = "DesktopSessionScreenIsUnlocked";
    static constexpr const char* sessionDidResignActive = "DesktopSessionDidResignActive";
    static constexpr const char* sessionDidBecomeActive = "DesktopSessionDidBecomeActive";
    static constexpr const char* powerStateDidChange = "DesktopSessionPowerStateDidChange";
    static constexpr const char* thermalStateDidChange = "DesktopSessionThermalStateDidChange";

    // Listens on the buses at these addresses (the user's own buses by default).
    explicit DesktopSessionNotificationCenter(std::string systemBusAddress = DBusConnection::systemBusAddress(),
                                              std::string sessionBusAddress = DBusConnection::sessionBusAddress());
    ~DesktopSessionNotificationCenter() override;

    ObserverToken addObserver(const std::string& name, Handler handler) override;
    void removeObserver(ObserverToken token) override;

    // The power profile is "power-saver".
    bool isPowerSaverActive() const;
    // power-profiles-daemon reports that the machine runs too hot to perform fully.
    bool isPerformanceDegraded() const;

private:
    struct PowerState {
        bool powerSaver = false;
        bool degraded = false;
    };
    struct SessionState {
        std::optional<bool> locked;
        std::optional<bool> active;
    };

    void listenToLogind();
    void listenToScreenSaver();
    void listenToPowerProfiles();
    // Records one session flag and posts `whenTrue` or `whenFalse` when it changed.
    void updateSession(std::optional<bool> SessionState::*flag, bool value, const char* whenTrue, const char* whenFalse);
    void updatePower(const DBusValue& changedProperties);
    void post(const char* name);

    std::shared_ptr<LocalNotificationCenter> posted_;
    std::unique_ptr<DBusConnection> systemBus_;
    std::unique_ptr<DBusConnection> sessionBus_;
    Locked<PowerState> power_;
    Locked<SessionState> session_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavlo
