// The environment of the view roots following the desktop's appearance, with python-dbusmock
// playing the Settings portal on a private bus.
#include "Tavlo/DesktopTheme.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Desktop/DesktopAppearanceWatcher.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloThemeObserver.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/SettingsPortalMock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tavlo {
namespace {

using testing::SettingsPortalMock;

constexpr const char* appearance = SettingsPortalMock::appearance;

TEST(DesktopTheme, ViewRootsFollowTheDesktopAndTheSolidBackgroundSettingUntilTheyLetGo)
{
    testing::DBusSession session;
    SettingsPortalMock portal(session);
    // Given before the watcher exists, so the dark scheme and the accent are part of the first
    // environment and not counted as changes.
    portal.give(appearance, "color-scheme", DBusValue::uint32(1));
    portal.give(appearance, "accent-color",
                DBusValue::structure({DBusValue::double_(0.2), DBusValue::double_(0.4), DBusValue::double_(0.6)}));

    // Work queued here runs only inside runUntilIdle, so the theme's updates reach the tree on the
    // test's thread, at a moment the test picks.
    ManualExecutor main;
    auto watcher = std::make_shared<DesktopAppearanceWatcher>(session.address());
    std::shared_ptr<DesktopTheme> theme = DesktopTheme::start(watcher, main, false);
    // Subscribed after the theme, so it hears each change after the theme has queued it.
    std::mutex mutex;
    std::condition_variable arrived;
    int changes = 0;
    Subscription counted = watcher->observe([&](const DesktopAppearance&) {
        std::lock_guard lock(mutex);
        ++changes;
        arrived.notify_all();
    });
    // The count is the total since the subscription, not the number of new changes: three changes,
    // then one more, are awaited as 3 and then 4. The lock is released before the queue runs, so
    // the observer can go on counting meanwhile.
    auto awaitChanges = [&](int count) {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(60), [&] { return changes >= count; }));
        lock.unlock();
        main.runUntilIdle();
    };

    ui::FixedAdvanceMeasurer measurer;
    ui::ViewTree tree(ui::Text("clip"), main, measurer, theme->environment());
    // Checked before the tree follows the theme, so these values can only come from the
    // environment it was built with.
    EXPECT_EQ(tree.environment()[ui::env::colorScheme], ui::ColorScheme::dark);
    EXPECT_EQ(tree.environment()[ui::env::accentColor], (ui::Color{0.2, 0.4, 0.6, 1}));
    Subscription followed = theme->follow(tree);

    portal.change(appearance, "color-scheme", DBusValue::uint32(2));
    portal.change(appearance, "contrast", DBusValue::uint32(1));
    // The sense turns round on the way: animations disabled becomes reduceMotion true.
    portal.change("org.gnome.desktop.interface", "enable-animations", DBusValue::boolean(false));
    awaitChanges(3);
    EXPECT_EQ(tree.environment()[ui::env::colorScheme], ui::ColorScheme::light);
    EXPECT_EQ(tree.environment()[ui::env::colorSchemeContrast], ui::ColorSchemeContrast::increased);
    EXPECT_TRUE(tree.environment()[ui::env::reduceMotion]);
    EXPECT_EQ(theme->themeObserver().theme(), TavloTheme(tree.environment())) << "drawn and hosted code agree on the theme";

    // No runUntilIdle follows, so the setting has to reach the tree and the theme observer within
    // the call itself.
    theme->setSolidBackground(true);
    EXPECT_TRUE(tree.environment()[env::tavloSolidBackground]);
    EXPECT_TRUE(TavloTheme(tree.environment()).reduceTransparency);
    EXPECT_TRUE(theme->themeObserver().theme().reduceTransparency);

    // A tree that let go keeps what it has; a new root still starts from the desktop's look.
    followed.cancel();
    portal.change(appearance, "color-scheme", DBusValue::uint32(1));
    awaitChanges(4);
    EXPECT_EQ(tree.environment()[ui::env::colorScheme], ui::ColorScheme::light);
    // The fourth change turned the desktop dark again: the theme's own environment shows it, while
    // the cancelled tree stays light from the first round.
    EXPECT_EQ(theme->environment()[ui::env::colorScheme], ui::ColorScheme::dark);

    // A change that arrives after the theme ended reaches nobody.
    theme.reset();
    // The test's own pointer keeps the watcher alive, so the fifth change is still counted.
    // Running the queue afterwards gives any update left behind by the ended theme its chance to
    // run, which must do no harm.
    portal.change(appearance, "color-scheme", DBusValue::uint32(2));
    awaitChanges(5);
}

} // namespace
} // namespace tavlo
