// The theme of the desktop's appearance, with python-dbusmock playing the Settings portal on a
// private bus.
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloThemeObserver.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/SettingsPortalMock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tavlo {
namespace {

using testing::DBusSession;
using testing::SettingsPortalMock;

constexpr const char* appearance = SettingsPortalMock::appearance;

class ThemeObserverTest : public ::testing::Test {
protected:
    void give(const std::string& space, const std::string& key, DBusValue value) { portal.give(space, key, std::move(value)); }
    void change(const std::string& space, const std::string& key, const DBusValue& value) { portal.change(space, key, value); }

    // Counts the watcher's changes. Observers hear a change in the order they subscribed, so one
    // made after the theme observer hears it after the observer has queued its refresh.
    void countDesktopChanges()
    {
        signalled = watcher->observe([this](const DesktopAppearance&) {
            std::lock_guard lock(mutex);
            ++desktopChanges;
            arrived.notify_all();
        });
    }

    // Waits until the watcher has seen `count` changes of the desktop's appearance, then lets the
    // main executor run what they queued.
    void awaitDesktopChanges(int count)
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(60), [&] { return desktopChanges >= count; }));
        lock.unlock();
        main.runUntilIdle();
    }

    DBusSession session;
    SettingsPortalMock portal{session};
    ManualExecutor main;
    std::shared_ptr<DesktopAppearanceWatcher> watcher;
    Subscription signalled;
    std::mutex mutex;
    std::condition_variable arrived;
    int desktopChanges = 0;
};

TEST_F(ThemeObserverTest, FollowsEachRealSwitchOfThePortalOnly)
{
    give(appearance, "color-scheme", DBusValue::uint32(1));
    give(appearance, "accent-color", DBusValue::structure({DBusValue::double_(0.2), DBusValue::double_(0.4), DBusValue::double_(0.6)}));
    watcher = std::make_shared<DesktopAppearanceWatcher>(session.address());
    auto observer = TavloThemeObserver::make(watcher, main, false);
    countDesktopChanges();
    EXPECT_EQ(observer->theme(), TavloTheme(ui::ColorScheme::dark, ui::ColorSchemeContrast::standard, false, TavloRGBA{0.2, 0.4, 0.6, 1}));

    std::vector<TavloTheme> notices;
    Subscription heard = observer->observe([&](const TavloTheme& theme) { notices.push_back(theme); });

    change(appearance, "color-scheme", DBusValue::uint32(2));
    awaitDesktopChanges(1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.back().colorScheme, ui::ColorScheme::light);

    // The same value again, and a signal sent by a program that does not own the portal's name:
    // neither changes anything. The real switch after them shows they have been delivered.
    change(appearance, "color-scheme", DBusValue::uint32(2));
    session.run({"dbus-send", "--bus=" + session.address(), "--type=signal", SettingsPortalMock::objectPath,
                 std::string(SettingsPortalMock::interface) + ".SettingChanged", std::string("string:") + appearance, "string:contrast",
                 "variant:uint32:1"});
    change("org.gnome.desktop.interface", "enable-animations", DBusValue::boolean(false));
    awaitDesktopChanges(2);
    EXPECT_TRUE(watcher->current().reduceMotion);
    EXPECT_FALSE(watcher->current().increasedContrast);
    EXPECT_EQ(notices.size(), 1u) << "reduce motion is not part of the theme";

    change(appearance, "contrast", DBusValue::uint32(1));
    awaitDesktopChanges(3);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(notices.back().isIncreasedContrast());

    // Writing the same setting derives the theme again without a notice; a new value notifies.
    observer->setSolidBackground(false);
    EXPECT_EQ(notices.size(), 2u);
    observer->setSolidBackground(true);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_TRUE(notices.back().reduceTransparency);

    // A change after the observer is gone reaches nobody.
    observer.reset();
    change(appearance, "color-scheme", DBusValue::uint32(1));
    awaitDesktopChanges(4);
    EXPECT_EQ(notices.size(), 3u);
}

TEST_F(ThemeObserverTest, DefaultsWhereThePortalSaysNothing)
{
    // No keys at all: light, standard contrast, the reference accent of the light scheme, motion on.
    watcher = std::make_shared<DesktopAppearanceWatcher>(session.address());
    countDesktopChanges();
    EXPECT_EQ(watcher->current(), DesktopAppearance{});
    EXPECT_EQ(TavloTheme::current(watcher->current(), false),
              TavloTheme(ui::ColorScheme::light, ui::ColorSchemeContrast::standard, false, TavloColor::referenceAccent.light));

    // GNOME's high-contrast switch counts where the portal has no contrast key, and an accent
    // outside 0...1 is the portal's way of saying there is none.
    change(appearance, "accent-color", DBusValue::structure({DBusValue::double_(-1), DBusValue::double_(0.4), DBusValue::double_(0.6)}));
    change("org.gnome.desktop.a11y.interface", "high-contrast", DBusValue::boolean(true));
    awaitDesktopChanges(1);
    EXPECT_TRUE(watcher->current().increasedContrast);
    EXPECT_TRUE(watcher->current().differentiateWithoutColor) << "so pinboard dots show their initials";
    EXPECT_FALSE(watcher->current().accent);
}

TEST(DesktopAppearanceWatcher, WithoutABusGivesTheDefaults)
{
    DesktopAppearanceWatcher watcher("unix:path=/nonexistent/tavlo-bus");
    EXPECT_EQ(watcher.current(), DesktopAppearance{});
    const DesktopAppearance dark{.prefersDark = true};
    const TavloTheme theme = TavloTheme::current(dark, false);
    EXPECT_EQ(theme.accent, TavloColor::referenceAccent.light) << "the reference accent is the light one in both schemes";
    EXPECT_TRUE(TavloTheme::current(dark, true).reduceTransparency);
}

} // namespace
} // namespace tavlo
