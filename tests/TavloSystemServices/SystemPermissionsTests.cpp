#include "TavloSystem/SystemPermissions.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TestSupport/DBusSession.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The accessibility bus launcher as python-dbusmock's generic object plays it (0.28 has no
// template for it), with the org.a11y.Status IsEnabled property off, as a session that starts the
// bus without the desktop's accessibility setting has it: the bus runs, so other applications'
// trees can be read, and that is what counts.
TEST(SystemPermissions, AccessibilityFollowsWhetherTheAccessibilityBusRuns)
{
    testing::DBusSession session;
    const auto permissions = [&] { return SystemPermissions(SystemPermissions::liveEnvironment(session.address(), ":65535")); };
    const PermissionStatus withoutBus = syncWait(permissions().trustSnapshot());
    EXPECT_EQ(withoutBus, (PermissionStatus{false, false, PasteboardAccessState::allowed}));

    session.startService({"/usr/bin/python3", "-m", "dbusmock", "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status"});
    session.waitForName("org.a11y.Bus");
    auto bus = DBusConnection::open(session.address());
    bus->call({"org.a11y.Bus",
               "/org/a11y/bus",
               "org.freedesktop.DBus.Mock",
               "AddProperty",
               {DBusValue::string("org.a11y.Status"), DBusValue::string("IsEnabled"), DBusValue::variant(DBusValue::boolean(false))}},
              Duration::seconds(5));
    EXPECT_TRUE(syncWait(permissions().trustSnapshot()).accessibility);
    EXPECT_TRUE(permissions().keystrokeAccess().accessibility);
    EXPECT_FALSE(permissions().keystrokeAccess().postEvent) << "no X server, no XTEST";

    // Asking and opening only log; they never change what is granted.
    syncWait(permissions().requestAccessibility());
    syncWait(permissions().open(PrivacyPane::pasteFromOtherApps));
    EXPECT_TRUE(syncWait(permissions().trustSnapshot()).accessibility);
}

} // namespace
} // namespace tavlo
