// The same user in two desktop sessions, each with its X display and session bus, both starting
// the real tavlo-app on one data folder: the bus names of the two sessions never meet, so only
// the library's lock keeps the second away from the library the first uses.
#include "AppSession/AppProcess.h"
#include "AppSession/AppSession.h"
#include "TestSupport/BuiltPrograms.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

const std::string refusalTitle = "Tavlo is already running with this history";

// A file's identity and last change, to tell whether anything wrote it or put another in its place.
struct FileState {
    ino_t inode = 0;
    timespec changed{};
    bool operator==(const FileState& other) const
    {
        return inode == other.inode && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileState> stateOf(const fs::path& file)
{
    struct stat status { };
    if (::lstat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileState{status.st_ino, status.st_mtim};
}

class SecondSessionTest : public AppSession {
protected:
    // tavlo-app in the other session, on the same data folder and the same user's folders.
    std::unique_ptr<AppProcess> startInOtherSession()
    {
        AppProcess::Environment other = environment;
        other["DISPLAY"] = otherServer.displayName();
        other["DBUS_SESSION_BUS_ADDRESS"] = otherBus.address();
        return std::make_unique<AppProcess>(
            programs::app().string(), std::vector<std::string>{"--data-dir", data.string(), "--skip-onboarding"}, other, folder.path());
    }

    ProcessResult ping() const { return run({programs::tool().string(), "--data-dir", data.string(), "ping"}); }

    XvfbServer otherServer;
    DBusSession otherBus;
};

TEST_F(SecondSessionTest, TheSecondRefusesNamingTheFirstTouchesNothingAndStartsOnceTheFirstQuit)
{
    auto first = start();
    ASSERT_TRUE(waitForLaunch()) << first->errorOutput();
    ASSERT_TRUE(copyText("kept by the first session"));
    const fs::path support = data / "Support";
    const fs::path marker = support / ".running";
    const std::optional<FileState> markerBefore = stateOf(marker);
    ASSERT_TRUE(markerBefore);
    const std::optional<FileState> launchBefore = stateOf(data / "launch.txt");

    TitledWindowWatch otherWindows(otherServer.displayName());
    auto second = startInOtherSession();
    const std::optional<std::uint32_t> refusal = otherWindows.waitForWindow(refusalTitle);
    ASSERT_TRUE(refusal) << otherWindows.viewableTitles() << second->errorOutput();
    const std::string named = "Another Tavlo (pid " + std::to_string(first->pid()) + ", display " + server.displayName() + ", host ";
    EXPECT_NE(second->errorOutput().find(named), std::string::npos) << second->errorOutput();

    ASSERT_EQ(otherServer.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*refusal)}).exitCode, 0);
    ASSERT_EQ(otherServer.runClient({"xdotool", "key", "Return"}).exitCode, 0);
    EXPECT_EQ(second->waitForExit(), 1) << second->errorOutput();
    EXPECT_EQ(second->errorOutput().find("Tavlo quit cleanly"), std::string::npos) << "it never ran";

    // Nothing of the library was touched: the first's marker and launch record stand, its socket
    // still answers, and it goes on storing copies.
    EXPECT_EQ(stateOf(marker), markerBefore);
    EXPECT_EQ(stateOf(data / "launch.txt"), launchBefore);
    const ProcessResult answer = ping();
    EXPECT_EQ(answer.exitCode, 0) << answer.errorOutput;
    ASSERT_TRUE(copyText("kept after the refusal"));

    first->signal(SIGTERM);
    ASSERT_EQ(first->waitForExit(), 0) << first->errorOutput();
    EXPECT_FALSE(fs::exists(marker));
    fs::remove(data / "launch.txt");

    second = startInOtherSession();
    ASSERT_TRUE(waitForLaunch()) << second->errorOutput();
    EXPECT_FALSE(otherWindows.viewableWindowTitled(refusalTitle));
    EXPECT_EQ(countOfText("kept by the first session"), "1\n");
    EXPECT_EQ(countOfText("kept after the refusal"), "1\n");
    EXPECT_EQ(ping().exitCode, 0) << "the second session's Tavlo serves the tool now";
    second->signal(SIGTERM);
    EXPECT_EQ(second->waitForExit(), 0) << second->errorOutput();
}

} // namespace
} // namespace tavlo::testing
