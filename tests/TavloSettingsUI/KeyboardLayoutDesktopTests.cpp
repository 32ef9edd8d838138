/*
 * Starts a private X server, switches its layout with setxkbmap and checks that
 * KeyboardLayoutInfo::current() follows, which shows that the layout is read anew on each call.
 */
#include "TavloAppCore/SettingsActions.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

TEST(KeyboardLayoutOnX11, NamesTheServersActiveGroupAndFallsBackWithoutOne)
{
    testing::XvfbServer server;
    testing::ScopedEnvironment environment;
    // Set before the first read, since current() finds its server through this variable.
    environment.set("DISPLAY", server.displayName());

    const auto german = server.runClient({"setxkbmap", "de"});
    ASSERT_EQ(german.exitCode, 0) << german.errorOutput;
    EXPECT_EQ(KeyboardLayoutInfo::current(), (KeyboardLayoutInfo{"German", true}));

    const auto english = server.runClient({"setxkbmap", "us"});
    ASSERT_EQ(english.exitCode, 0) << english.errorOutput;
    EXPECT_EQ(KeyboardLayoutInfo::current(), (KeyboardLayoutInfo{"English (US)", false}));

    // Points at a display other than the test server's, so the fallback must be returned.
    environment.set("DISPLAY", ":65000");
    EXPECT_EQ(KeyboardLayoutInfo::current(), KeyboardLayoutInfo::fallback());
}

} // namespace
} // namespace tavlo::settingsui
