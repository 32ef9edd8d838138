// The status item where the desktop's tray is a StatusNotifierItem host: the item registers with
// the watcher once shown, says there is a tray, gives no frame (the host never says where it drew
// the item), and reports the host's Activate as a trigger with the modifiers held.
#include "Platform/UI/Windows/StatusItemPort.h"
#include "Platform/UI/Windows/SystemTrayStatusItem.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavlo::ui {
namespace {

TEST(StatusNotifierItem, RegistersWithTheWatcherHasNoFrameAndReportsActivateAsATrigger)
{
    testing::XvfbServer server;
    testing::DBusSession session;
    const std::filesystem::path registrations = session.folder() / "registrations";
    session.startMockTemplate((testing::sourceTree() / "tests/TestSupport/status_notifier_watcher.py").string(),
                              "org.kde.StatusNotifierWatcher", R"({"registrations": ")" + registrations.string() + R"("})");
    qputenv("DISPLAY", QByteArray::fromStdString(server.displayName()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(session.address()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    testing::ensureQtApplication();

    const std::unique_ptr<StatusItemPort> item = makeSystemTrayStatusItem();
    std::optional<StatusItemPort::Activation> activation;
    item->onActivated = [&](const StatusItemPort::Activation& received) { activation = received; };
    EXPECT_TRUE(item->isAvailable());
    QPixmap picture(22, 22);
    picture.fill(Qt::black);
    item->setIcon(QIcon(picture));
    item->setToolTip("Tavlo: saving clips");
    item->show();
    std::string registered;
    ASSERT_TRUE(testing::processEventsUntil([&] {
        registered = testing::contentsOf(registrations);
        return registered.ends_with('\n');
    })) << testing::contentsOf(session.folder() / "services.log");
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->geometry(), std::nullopt);

    registered.pop_back();
    session.run(
        {"/usr/bin/python3", (testing::sourceTree() / "tests/TestSupport/status_notifier_host.py").string(), "activate", registered});
    ASSERT_TRUE(testing::processEventsUntil([&] { return activation.has_value(); }));
    EXPECT_EQ(activation->reason, StatusItemPort::Reason::trigger);
    EXPECT_EQ(activation->modifiers, StatusItemPort::Modifiers{});
}

} // namespace
} // namespace tavlo::ui
