// GNOME's screen-cast service played by python-dbusmock (mutter_screen_cast.py) on a private bus,
// driven as the desktop portal drives Mutter: the watcher tells a share from its first stream to
// its end, sees a share already under way when it is made, and cannot tell while no service runs
// on the bus, until one appears.
#include "Platform/Desktop/ScreenShareWatcher.h"

#include "Platform/Desktop/DBusConnection.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>

namespace tavlo {

void PrintTo(const ScreenShareState& state, std::ostream* out)
{
    *out << "{canTell " << state.canTell << ", isShared " << state.isShared << "}";
}

namespace {

const Duration casterTimeout = Duration::seconds(5);
const std::string screenCast = "org.gnome.Mutter.ScreenCast";

class ScreenShareWatcherTest : public ::testing::Test {
protected:
    void startService()
    {
        service = session.startService({"/usr/bin/python3", "-m", "dbusmock", "--template",
                                        (testing::sourceTree() / "tests/TestSupport/mutter_screen_cast.py").string()},
                                       {{"PYTHONUNBUFFERED", "1"}});
        session.waitForName(screenCast);
        caster = DBusConnection::open(session.address());
    }

    // What the portal's backend asks of Mutter for a share of the screen: a session recording the
    // monitor, started. Answers the session's path.
    std::string startShare()
    {
        const auto made =
            caster->call({screenCast, "/org/gnome/Mutter/ScreenCast", screenCast, "CreateSession", {emptyProperties()}}, casterTimeout);
        const std::string session = *made.at(0).asString();
        caster->call({screenCast, session, screenCast + ".Session", "RecordMonitor", {DBusValue::string(""), emptyProperties()}},
                     casterTimeout);
        caster->call({screenCast, session, screenCast + ".Session", "Start", {}}, casterTimeout);
        return session;
    }

    void stopShare(const std::string& session) { caster->call({screenCast, session, screenCast + ".Session", "Stop", {}}, casterTimeout); }

    static DBusValue emptyProperties() { return DBusValue::array("{sv}", {}); }

    // Whether the watcher comes to `expected` within ten seconds; it is told on the pool's threads.
    static bool reaches(ScreenShareWatcher& watcher, ScreenShareState expected)
    {
        std::mutex mutex;
        std::condition_variable changed;
        const Subscription observing = watcher.observe([&](const ScreenShareState&) {
            std::lock_guard lock(mutex);
            changed.notify_all();
        });
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return watcher.current() == expected; });
    }

    testing::DBusSession session;
    pid_t service = -1;
    std::unique_ptr<DBusConnection> caster;
};

constexpr ScreenShareState notShared{.canTell = true, .isShared = false};
constexpr ScreenShareState shared{.canTell = true, .isShared = true};
constexpr ScreenShareState cannotTell{.canTell = false, .isShared = false};

TEST_F(ScreenShareWatcherTest, TellsAShareFromItsFirstStreamToItsEnd)
{
    startService();
    ScreenShareWatcher watcher(session.address());
    ASSERT_TRUE(reaches(watcher, notShared)) << ::testing::PrintToString(watcher.current());

    const std::string first = startShare();
    EXPECT_TRUE(reaches(watcher, shared));
    const std::string second = startShare();
    stopShare(first);
    EXPECT_TRUE(reaches(watcher, shared)) << "one share still runs";
    stopShare(second);
    EXPECT_TRUE(reaches(watcher, notShared)) << ::testing::PrintToString(watcher.current());
}

TEST_F(ScreenShareWatcherTest, SeesAShareUnderWayWhenMadeAndCannotTellOnceTheServiceIsGone)
{
    startService();
    startShare();
    ScreenShareWatcher watcher(session.address());
    EXPECT_TRUE(reaches(watcher, shared)) << ::testing::PrintToString(watcher.current());

    session.stopService(service);
    EXPECT_TRUE(reaches(watcher, cannotTell)) << ::testing::PrintToString(watcher.current());
}

TEST_F(ScreenShareWatcherTest, CannotTellWithoutTheServiceUntilOneAppears)
{
    ScreenShareWatcher watcher(session.address());
    EXPECT_EQ(watcher.current(), cannotTell);

    startService();
    EXPECT_TRUE(reaches(watcher, notShared)) << ::testing::PrintToString(watcher.current());
    startShare();
    EXPECT_TRUE(reaches(watcher, shared));
}

} // namespace
} // namespace tavlo
