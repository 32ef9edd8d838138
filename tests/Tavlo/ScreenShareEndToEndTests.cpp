// The real tavlo-app on a session bus with and without GNOME's screen-cast service
// (tests/TestSupport/mutter_screen_cast.py), a share of the screen running where the service is:
// Settings › General says under "Play sounds" what this desktop tells of sharing, read as a screen
// reader reads it.
#include "AppSession/AppSession.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TestSupport/SourceTree.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const std::string screenCast = "org.gnome.Mutter.ScreenCast";

class ScreenShareEndToEnd : public testing::AppSession {
protected:
    // A share as the desktop portal starts one: a session recording the monitor, started.
    void startShare() const
    {
        const Duration timeout = Duration::seconds(5);
        const auto caster = DBusConnection::open(bus.address());
        const auto made = caster->call(
            {screenCast, "/org/gnome/Mutter/ScreenCast", screenCast, "CreateSession", {DBusValue::array("{sv}", {})}}, timeout);
        const std::string session = *made.at(0).asString();
        caster->call({screenCast, session, screenCast + ".Session", "RecordMonitor", {DBusValue::string(""), DBusValue::array("{sv}", {})}},
                     timeout);
        caster->call({screenCast, session, screenCast + ".Session", "Start", {}}, timeout);
    }

    // The line under "Play sounds", as a second start brings up Settings on its General pane.
    void expectGeneralNote(const std::string& note, const std::string& picture)
    {
        startAccessibility();
        testing::TitledWindowWatch windows(server.displayName());
        const auto app = start();
        ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        EXPECT_EQ(start()->waitForExit(), 0);
        ASSERT_TRUE(windows.waitForWindow("Settings")) << windows.viewableTitles() << app->errorOutput();
        EXPECT_EQ(script("atspi_settings.py", {"showing", note}), "showing\n") << app->errorOutput();
        // Beside the test program, to look at.
        screenshot(std::filesystem::current_path() / picture);
    }
};

TEST_F(ScreenShareEndToEnd, WithGNOMEsScreenCastServiceGeneralSaysSoundsKeepQuietWhileTheScreenIsShared)
{
    bus.startMockTemplate((testing::sourceTree() / "tests/TestSupport/mutter_screen_cast.py").string(), screenCast);
    startShare();
    expectGeneralNote("Sounds keep quiet while the desktop shares or records the screen", "general-sharing-told.png");
}

TEST_F(ScreenShareEndToEnd, WithoutItGeneralSaysTheDesktopDoesNotTell)
{
    expectGeneralNote("This desktop doesn’t say when the screen is shared", "general-sharing-untold.png");
}

} // namespace
} // namespace tavlo
