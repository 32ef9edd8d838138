/*
 * Joins desktop session notifications and X idle time in one monitor. The constructor subscribes
 * to the notification names in a table, and the handler turns each into an event for a shared
 * broadcaster, from which events() hands out streams. Idle time, power saving and heat take
 * another path: they are asked of their source at each call, and nothing is cached here.
 */
#include "TavloSystem/SystemActivityMonitor.h"

#include "Platform/Desktop/X11Desktop.h"

#include <map>

namespace tavlo {

SystemActivityMonitor::SystemActivityMonitor() : SystemActivityMonitor(Sources{})
{
}

SystemActivityMonitor::SystemActivityMonitor(const Sources& sources)
    : broadcaster_(std::make_shared<StreamBroadcaster<SystemActivityEvent>>()),
      sessionCenter_(std::make_unique<DesktopSessionNotificationCenter>(sources.systemBusAddress, sources.sessionBusAddress))
{
    try {
        desktop_ = std::make_unique<X11Desktop>(sources.displayName);
    } catch (const X11Error&) {
        // No X server: idle time reads as zero.
    }

    using Center = DesktopSessionNotificationCenter;
    // Both power saving and heat only say "the power state changed"; consumers read the new values.
    const std::map<std::string, SystemActivityEvent> eventsByName = {
        {Center::willSleep, SystemActivityEvent::willSleep},
        {Center::didWake, SystemActivityEvent::didWake},
        {Center::sessionDidResignActive, SystemActivityEvent::sessionResigned},
        {Center::sessionDidBecomeActive, SystemActivityEvent::sessionBecameActive},
        {Center::screenIsLocked, SystemActivityEvent::screensLocked},
        {Center::screenIsUnlocked, SystemActivityEvent::screensUnlocked},
        {Center::powerStateDidChange, SystemActivityEvent::powerStateChanged},
        {Center::thermalStateDidChange, SystemActivityEvent::powerStateChanged},
    };
    // Built from the table the handler looks names up in, so a new entry there is both observed
    // and translated.
    std::vector<NotificationObservation::Subscription> subscriptions;
    for (const auto& [name, event] : eventsByName)
        subscriptions.push_back({sessionCenter_.get(), name});
    // The handler holds the table and the broadcaster, never the monitor.
    observation_.emplace(subscriptions, [eventsByName, broadcaster = broadcaster_](const Notification& notification) {
        if (const auto found = eventsByName.find(notification.name); found != eventsByName.end())
            broadcaster->yield(found->second);
    });
}

SystemActivityMonitor::~SystemActivityMonitor()
{
    // Streams end first. The observation then goes before the center, because its subscriptions
    // were given a raw pointer to it.
    broadcaster_->finish();
    observation_.reset();
    sessionCenter_.reset();
}

double SystemActivityMonitor::idleSeconds()
{
    if (!desktop_)
        return 0;
    const auto milliseconds = desktop_->idleMilliseconds();
    // A reading of 1500 ms gives 1.5. No reading gives 0, which callers cannot tell from input
    // that came just now.
    return milliseconds ? static_cast<double>(*milliseconds) / 1000.0 : 0;
}

bool SystemActivityMonitor::isLowPowerModeEnabled()
{
    return sessionCenter_->isPowerSaverActive();
}

ThermalState SystemActivityMonitor::thermalState()
{
    // The source answers yes or no, so two thermal states are all this can report.
    return sessionCenter_->isPerformanceDegraded() ? ThermalState::serious : ThermalState::nominal;
}

bool SystemActivityMonitor::isSecureInputActive()
{
    return false;
}

AsyncStream<SystemActivityEvent> SystemActivityMonitor::events()
{
    return broadcaster_->stream();
}

} // namespace tavlo
