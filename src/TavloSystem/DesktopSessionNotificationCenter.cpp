/*
 * Turns D-Bus signals from logind, the screen savers and the power profiles service into named
 * notifications. The constructor opens both buses, subscribes and reads starting values;
 * afterwards signal handlers pass new values to updateSession and updatePower, which compare them
 * with the state kept under a lock and post when something changed. Sleep and wake skip that
 * comparison and are posted straight from the signal. Observers are held by posted_, to which
 * addObserver, removeObserver and post all forward.
 */
#include "TavloSystem/DesktopSessionNotificationCenter.h"

#include "Platform/Desktop/DBusError.h"

#include <cstdlib>

namespace tavlo {
namespace {

// Limits a single reply, not the whole setup: two GetSession attempts that both go unanswered
// already take about four seconds of the constructor's time.
const Duration setupTimeout = Duration::seconds(2);

constexpr const char* logindName = "org.freedesktop.login1";
constexpr const char* logindPath = "/org/freedesktop/login1";
constexpr const char* logindManager = "org.freedesktop.login1.Manager";
constexpr const char* logindSession = "org.freedesktop.login1.Session";
constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";

struct PowerProfilesService {
    const char* name;
    const char* path;
    const char* interface;
};
// The daemon's old name and the name it took when it joined UPower; either may run.
constexpr PowerProfilesService powerProfilesServices[] = {
    {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles", "net.hadess.PowerProfiles"},
    {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles", "org.freedesktop.UPower.PowerProfiles"},
};

struct ScreenSaverService {
    const char* name;
    const char* interface;
};
constexpr ScreenSaverService screenSavers[] = {
    {"org.freedesktop.ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"org.gnome.ScreenSaver", "org.gnome.ScreenSaver"},
};

// A bus that cannot be opened becomes a null pointer, which the constructor takes as nothing to
// listen to. Exceptions other than DBusError still reach the caller.
std::unique_ptr<DBusConnection> openOrNothing(const std::string& address)
{
    try {
        return DBusConnection::open(address);
    } catch (const DBusError&) {
        return nullptr;
    }
}

// Gives nothing both for a signal without arguments and for a first argument that is not a
// boolean, so the handlers ignore such signals.
std::optional<bool> firstBool(const std::vector<DBusValue>& arguments)
{
    return arguments.empty() ? std::nullopt : arguments.front().asBool();
}

} // namespace

// Subscribing waits for the constructor's body because handlers run on the connections' dispatch
// threads: by then posted_, power_ and session_ exist, and a signal that arrives during setup
// finds them ready.
DesktopSessionNotificationCenter::DesktopSessionNotificationCenter(std::string systemBusAddress, std::string sessionBusAddress)
    : posted_(std::make_shared<LocalNotificationCenter>()), systemBus_(openOrNothing(systemBusAddress)),
      sessionBus_(openOrNothing(sessionBusAddress))
{
    if (systemBus_) {
        listenToLogind();
        listenToPowerProfiles();
    }
    if (sessionBus_)
        listenToScreenSaver();
}

DesktopSessionNotificationCenter::~DesktopSessionNotificationCenter()
{
    // Closing the connections joins their dispatch threads, so no signal handler can still be
    // running on this object when its members go.
    systemBus_.reset();
    sessionBus_.reset();
}

NotificationCenter::ObserverToken DesktopSessionNotificationCenter::addObserver(const std::string& name, Handler handler)
{
    return posted_->addObserver(name, std::move(handler));
}

void DesktopSessionNotificationCenter::removeObserver(ObserverToken token)
{
    posted_->removeObserver(token);
}

// Answers from the last recorded value without asking the bus; false until a profile has been
// reported.
bool DesktopSessionNotificationCenter::isPowerSaverActive() const
{
    return power_.withLock([](const PowerState& state) { return state.powerSaver; });
}

bool DesktopSessionNotificationCenter::isPerformanceDegraded() const
{
    return power_.withLock([](const PowerState& state) { return state.degraded; });
}

void DesktopSessionNotificationCenter::post(const char* name)
{
    posted_->post(Notification{name, {}});
}

void DesktopSessionNotificationCenter::listenToLogind()
{
    try {
        subscriptions_.push_back(
            systemBus_->subscribe({logindName, logindPath, logindManager, "PrepareForSleep"}, [this](const DBusSignal& signal) {
                // logind sends true just before sleep and false after resuming.
                if (const auto sleeping = firstBool(signal.arguments))
                    post(*sleeping ? willSleep : didWake);
            }));
    } catch (const DBusError&) {
        return; // no logind on this bus
    }

    // Our own login session: the one logind resolves for us, else the one we were started in.
    std::string sessionPath;
    std::vector<std::string> candidates = {"auto"};
    if (const char* sessionID = std::getenv("XDG_SESSION_ID"); sessionID && *sessionID)
        candidates.emplace_back(sessionID);
    // The first candidate that yields a path wins. If "auto" fails and XDG_SESSION_ID is "3", the
    // session is looked up as "3"; the error is swallowed so that the second attempt takes place.
    for (const auto& candidate : candidates) {
        try {
            const auto reply =
                systemBus_->call({logindName, logindPath, logindManager, "GetSession", {DBusValue::string(candidate)}}, setupTimeout);
            if (!reply.empty() && reply.front().asString()) {
                sessionPath = *reply.front().asString();
                break;
            }
        } catch (const DBusError&) {
        }
    }
    // Without a session path lock and switch changes from logind are not followed, but the sleep
    // subscription above stays in place.
    if (sessionPath.empty())
        return;

    try {
        subscriptions_.push_back(
            systemBus_->subscribe({logindName, sessionPath, propertiesInterface, "PropertiesChanged"}, [this](const DBusSignal& signal) {
                // PropertiesChanged names the interface first and then the changed properties;
                // other interfaces of the same object send it too and are dropped here.
                if (signal.arguments.size() < 2 || !signal.arguments[0].asString() || *signal.arguments[0].asString() != logindSession)
                    return;
                const DBusValue& changed = signal.arguments[1];
                // A property absent from the signal leaves its flag alone. One signal may carry
                // both, and then the lock is handled before the activity.
                if (const DBusValue* locked = changed.find("LockedHint"); locked && locked->asBool())
                    updateSession(&SessionState::locked, *locked->asBool(), screenIsLocked, screenIsUnlocked);
                if (const DBusValue* active = changed.find("Active"); active && active->asBool())
                    updateSession(&SessionState::active, *active->asBool(), sessionDidBecomeActive, sessionDidResignActive);
            }));
        // Read after subscribing, so that a change between the two steps still arrives as a
        // signal.
        const auto locked = systemBus_->property(logindName, sessionPath, logindSession, "LockedHint", setupTimeout);
        const auto active = systemBus_->property(logindName, sessionPath, logindSession, "Active", setupTimeout);
        // A flag that a signal has already set is newer than the value read and is kept: if locked
        // became true meanwhile, a read of false does not undo it. Starting values are recorded
        // without a notification.
        session_.withLock([&](SessionState& state) {
            if (!state.locked)
                state.locked = locked.asBool();
            if (!state.active)
                state.active = active.asBool();
        });
    } catch (const DBusError&) {
        // The session is not readable: its changes are not followed.
    }
}

void DesktopSessionNotificationCenter::listenToScreenSaver()
{
    // Each name has its own try, so a failure with one leaves the other followed. Both write the
    // same locked flag as logind's LockedHint.
    for (const auto& screenSaver : screenSavers) {
        try {
            subscriptions_.push_back(
                sessionBus_->subscribe({screenSaver.name, {}, screenSaver.interface, "ActiveChanged"}, [this](const DBusSignal& signal) {
                    if (const auto active = firstBool(signal.arguments))
                        updateSession(&SessionState::locked, *active, screenIsLocked, screenIsUnlocked);
                }));
        } catch (const DBusError&) {
        }
    }
}

void DesktopSessionNotificationCenter::listenToPowerProfiles()
{
    for (const auto& service : powerProfilesServices) {
        try {
            subscriptions_.push_back(systemBus_->subscribe({service.name, service.path, propertiesInterface, "PropertiesChanged"},
                                                           [this, interface = std::string(service.interface)](const DBusSignal& signal) {
                                                               if (signal.arguments.size() >= 2 && signal.arguments[0].asString()
                                                                   && *signal.arguments[0].asString() == interface)
                                                                   updatePower(signal.arguments[1]);
                                                           }));
            const auto profile = systemBus_->property(service.name, service.path, service.interface, "ActiveProfile", setupTimeout);
            const auto degraded = systemBus_->property(service.name, service.path, service.interface, "PerformanceDegraded", setupTimeout);
            // Reached when both reads succeeded; if either throws, the state keeps what it had.
            // PerformanceDegraded is a text giving the reason, empty while the machine performs
            // fully.
            power_.withLock([&](PowerState& state) {
                state.powerSaver = profile.asString() && *profile.asString() == "power-saver";
                state.degraded = degraded.asString() && !degraded.asString()->empty();
            });
        } catch (const DBusError&) {
            // This name is not served here; the other may be.
        }
    }
}

// The member pointer picks the flag, so locking and activity share one compare-and-record step.
void DesktopSessionNotificationCenter::updateSession(std::optional<bool> SessionState::*flag, bool value, const char* whenTrue,
                                                     const char* whenFalse)
{
    const bool changed = session_.withLock([&](SessionState& state) {
        // An empty flag equals neither true nor false, so the first value is recorded as a change.
        // After that a repeat ends here: LockedHint true posts screenIsLocked, and the screen
        // saver's true that follows posts nothing.
        if (state.*flag == value)
            return false;
        state.*flag = value;
        return true;
    });
    if (changed)
        post(value ? whenTrue : whenFalse);
}

void DesktopSessionNotificationCenter::updatePower(const DBusValue& changedProperties)
{
    const DBusValue* profile = changedProperties.find("ActiveProfile");
    const DBusValue* degraded = changedProperties.find("PerformanceDegraded");
    bool powerChanged = false;
    bool thermalChanged = false;
    power_.withLock([&](PowerState& state) {
        if (profile && profile->asString()) {
            // Moving from "balanced" to "performance" posts nothing, as both count as not saving;
            // moving to "power-saver" does.
            const bool powerSaver = *profile->asString() == "power-saver";
            powerChanged = powerSaver != state.powerSaver;
            state.powerSaver = powerSaver;
        }
        if (degraded && degraded->asString()) {
            const bool hot = !degraded->asString()->empty();
            // A switch from one non-empty reason to another is no change either.
            thermalChanged = hot != state.degraded;
            state.degraded = hot;
        }
    });
    // Posted after the lock is released, so an observer that calls isPowerSaverActive or
    // isPerformanceDegraded can take it and sees the recorded change.
    if (powerChanged)
        post(powerStateDidChange);
    if (thermalChanged)
        post(thermalStateDidChange);
}

} // namespace tavlo
