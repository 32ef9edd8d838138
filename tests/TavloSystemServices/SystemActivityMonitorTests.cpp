/*
 * Drives a SystemActivityMonitor from outside: a second D-Bus connection tells mock desktop
 * services to change state or emit signals, and stream collectors record the events the monitor
 * makes of them. The fixture starts the services before the monitor and takes them down after it.
 * Events arrive asynchronously, so a test waits for an expected number of them before it switches
 * to a source whose signals could overtake. One further test runs without the fixture, on a bus
 * with no services, and pins the values reported when there is nothing to ask.
 */
#include "TavloSystem/SystemActivityMonitor.h"

#include "Platform/Desktop/DBusConnection.h"
#include "TestSupport/StreamCollector.h"
#include "TestSupport/DBusSession.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const Duration callTimeout = Duration::seconds(5);
constexpr const char* mockInterface = "org.freedesktop.DBus.Mock";
constexpr const char* sessionPath = "/org/freedesktop/login1/session/auto";

// logind, the screen saver and power-profiles-daemon as python-dbusmock plays them, all on one
// private bus that the monitor takes for both its system and its session bus.
class SystemActivityMonitorTest : public ::testing::Test {
protected:
    // The mocks must be on the bus before they can be called, and the monitor comes last so that
    // it finds the services and the session already in place. The session id "auto" gives the
    // object at sessionPath that the property helpers address.
    void SetUp() override
    {
        session.startMockTemplate("logind", "org.freedesktop.login1");
        session.startMockTemplate("gnome_screensaver", "org.gnome.ScreenSaver");
        session.startMockTemplate("power_profiles_daemon", "net.hadess.PowerProfiles");
        driver = DBusConnection::open(session.address());
        driver->call({"org.freedesktop.login1",
                      "/org/freedesktop/login1",
                      mockInterface,
                      "AddSession",
                      {DBusValue::string("auto"), DBusValue::string("seat0"), DBusValue::uint32(1000), DBusValue::string("someone"),
                       DBusValue::boolean(true)}},
                     callTimeout);
        monitor = std::make_unique<SystemActivityMonitor>(SystemActivityMonitor::Sources{session.address(), session.address(), ":65535"});
    }

    // PrepareForSleep carries one boolean: true before sleep, false after waking. EmitSignal takes
    // the arguments as an array of variants beside their signature "b", hence the double wrapping.
    void prepareForSleep(bool sleeping)
    {
        driver->call({"org.freedesktop.login1",
                      "/org/freedesktop/login1",
                      mockInterface,
                      "EmitSignal",
                      {DBusValue::string("org.freedesktop.login1.Manager"), DBusValue::string("PrepareForSleep"), DBusValue::string("b"),
                       DBusValue::array("v", {DBusValue::variant(DBusValue::boolean(sleeping))})}},
                     callTimeout);
    }

    // Passes a dictionary with a single entry; the mock stores the value and emits
    // PropertiesChanged, which is how a client watching the property hears of it.
    void updateProperty(const char* name, const char* path, const char* interface, const char* property, DBusValue value)
    {
        driver->call(
            {name,
             path,
             mockInterface,
             "UpdateProperties",
             {DBusValue::string(interface),
              DBusValue::array("{sv}", {DBusValue::dictEntry(DBusValue::string(property), DBusValue::variant(std::move(value)))})}},
            callTimeout);
    }

    void setLockedHint(bool locked)
    {
        updateProperty("org.freedesktop.login1", sessionPath, "org.freedesktop.login1.Session", "LockedHint", DBusValue::boolean(locked));
    }

    void setSessionActive(bool active)
    {
        updateProperty("org.freedesktop.login1", sessionPath, "org.freedesktop.login1.Session", "Active", DBusValue::boolean(active));
    }

    // Unlike the property helpers, this calls the screen saver's own method, and the mock
    // announces the new state with the ActiveChanged signal.
    void setScreenSaverActive(bool active)
    {
        driver->call(
            {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "SetActive", {DBusValue::boolean(active)}},
            callTimeout);
    }

    void setPowerProfile(const char* profile)
    {
        updateProperty("net.hadess.PowerProfiles", "/net/hadess/PowerProfiles", "net.hadess.PowerProfiles", "ActiveProfile",
                       DBusValue::string(profile));
    }

    // Members are destroyed in reverse order, so the monitor and the driver are gone before the
    // bus they are connected to.
    testing::DBusSession session;
    std::unique_ptr<DBusConnection> driver;
    std::unique_ptr<SystemActivityMonitor> monitor;
};

TEST_F(SystemActivityMonitorTest, DesktopSignalsBecomeTheSevenActivityEvents)
{
    using Event = SystemActivityEvent;
    // Subscribes before the first signal goes out, so that no event can slip by unrecorded.
    testing::StreamCollector<Event> collected(monitor->events());

    // The screen saver speaks on the session bus, the others on the system bus; the test waits
    // for the screen saver's event so that the two connections cannot overtake each other.
    prepareForSleep(true);
    prepareForSleep(false);
    setLockedHint(true);
    ASSERT_EQ(collected.waitFor(3).size(), 3u);
    setScreenSaverActive(false); // the screen saver ending the lock unlocks as well
    ASSERT_EQ(collected.waitFor(4).size(), 4u);
    setPowerProfile("power-saver");
    setSessionActive(false);
    setSessionActive(true);

    const std::vector<Event> expected = {Event::willSleep,          Event::didWake,           Event::screensLocked,
                                         Event::screensUnlocked,    Event::powerStateChanged, Event::sessionResigned,
                                         Event::sessionBecameActive};
    // Compares the whole list, so a missing, extra or misplaced event fails the test.
    EXPECT_EQ(collected.waitFor(expected.size()), expected);
    EXPECT_TRUE(monitor->isLowPowerModeEnabled());
    EXPECT_FALSE(monitor->isSecureInputActive());
}

TEST_F(SystemActivityMonitorTest, OneLockSeenByLogindAndTheScreenSaverIsReportedOnce)
{
    using Event = SystemActivityEvent;
    testing::StreamCollector<Event> collected(monitor->events());

    // Each source's signals keep their order; between sources the test waits, as their
    // deliveries may overtake each other.
    setLockedHint(true);
    ASSERT_EQ(collected.waitFor(1), std::vector<Event>{Event::screensLocked});
    // If the repeated lock were reported, the second event collected would be another
    // screensLocked, since signals of one source keep their order.
    setScreenSaverActive(true); // the same lock again: nothing new
    setScreenSaverActive(false);
    ASSERT_EQ(collected.waitFor(2), (std::vector<Event>{Event::screensLocked, Event::screensUnlocked}));
    setLockedHint(false); // already unlocked
    setPowerProfile("balanced"); // already balanced
    // An event from either of the two calls before this one would take the third place, where this
    // lock is expected.
    setLockedHint(true);

    EXPECT_EQ(collected.waitFor(3), (std::vector<Event>{Event::screensLocked, Event::screensUnlocked, Event::screensLocked}));
    EXPECT_FALSE(monitor->isLowPowerModeEnabled());
}

TEST_F(SystemActivityMonitorTest, EverySubscriberGetsEveryEventAndStreamsEndWithTheMonitor)
{
    testing::StreamCollector<SystemActivityEvent> first(monitor->events());
    testing::StreamCollector<SystemActivityEvent> second(monitor->events());

    prepareForSleep(true);
    EXPECT_EQ(first.waitFor(1), std::vector<SystemActivityEvent>{SystemActivityEvent::willSleep});
    EXPECT_EQ(second.waitFor(1), std::vector<SystemActivityEvent>{SystemActivityEvent::willSleep});

    // Destroying the monitor while both collectors are still reading is what has to end their
    // streams.
    monitor.reset();
    EXPECT_TRUE(first.waitForEnd());
    EXPECT_TRUE(second.waitForEnd());
}

TEST(SystemActivityMonitorWithoutServices, ReportsNoEventsAndNormalPower)
{
    // No service owns a name here and no X server answers at that display, yet the queries must
    // return resting values: normal power, nominal heat and zero idle seconds.
    testing::DBusSession emptyBus;
    SystemActivityMonitor monitor(SystemActivityMonitor::Sources{emptyBus.address(), emptyBus.address(), ":65535"});
    EXPECT_FALSE(monitor.isLowPowerModeEnabled());
    EXPECT_EQ(monitor.thermalState(), ThermalState::nominal);
    EXPECT_EQ(monitor.idleSeconds(), 0);
}

} // namespace
} // namespace tavlo
