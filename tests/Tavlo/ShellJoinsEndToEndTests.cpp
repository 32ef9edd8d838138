// The joins between the shell and what it builds, in the running application under Openbox and the
// accessibility bus: the launch says that every callback, hook and service it handed a controller
// or model is set (the check over the assembled application: a member left empty names itself in
// the log and fails this test); the More menu's "Settings…" and Ctrl+, open Settings, its
// "Privacy Ledger…" opens the ledger; the paused-capture banner's button resumes capture, so the
// next copy is stored.
#include "AppSession/AppSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/BuiltPrograms.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using ShellJoinsEndToEnd = testing::AppSession;

bool logs(const testing::AppProcess& app, const std::string& line)
{
    return app.errorOutput().find(line) != std::string::npos;
}

TEST_F(ShellJoinsEndToEnd, EveryJoinIsSetAndThePanelsShellActionsReachTheirWindows)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    EXPECT_TRUE(waitUntil([&] { return logs(*app, "Every join the launch made is set"); })) << app->errorOutput();
    EXPECT_FALSE(logs(*app, "Handed over without a join")) << app->errorOutput();

    testing::TitledWindowWatch windows(server.displayName());
    const auto closeWindow = [&](const std::string& title) {
        const std::optional<std::uint32_t> window = windows.waitForWindow(title);
        ASSERT_TRUE(window) << title << " did not open; shown: " << windows.viewableTitles() << app->errorOutput();
        windows.askToClose(*window);
        ASSERT_TRUE(windows.waitUntilGone(title)) << windows.viewableTitles();
    };

    // The More menu is a pop-up window of the application's own beside the panel, which names no
    // class; its last items are "Privacy Ledger…" and "Settings…", reached from the keyboard as a
    // user does.
    struct Round {
        std::vector<std::string> keys;
        std::string title;
    };
    for (const Round& round : {Round{{"Up", "Return"}, "Settings"}, Round{{"Up", "Up", "Return"}, "Privacy Ledger"}}) {
        SCOPED_TRACE(round.title);
        ASSERT_TRUE(showPanel()) << app->errorOutput();
        const std::string more = element("centre", "More");
        ASSERT_EQ(more.find("not found"), std::string::npos) << more;
        clickAt(more);
        ASSERT_TRUE(waitUntil([&] { return visibleWindowsOf(*app) == 2; })) << "the More menu did not open";
        keys(round.keys);
        closeWindow(round.title);
        ASSERT_TRUE(waitUntil([&] { return !panelShown(); }));
    }

    ASSERT_TRUE(showPanel()) << app->errorOutput();
    keys({"ctrl+comma"});
    closeWindow("Settings");
    // The panel gives way to Settings; until it has gone it still counts as shown, and the next
    // opening would find it going and press no shortcut.
    ASSERT_TRUE(waitUntil([&] { return !panelShown(); }));

    const testing::ProcessResult paused = run({testing::programs::tool().string(), "--data-dir", data.string(), "pause"});
    ASSERT_EQ(paused.exitCode, 0) << paused.output << paused.errorOutput;
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    // A person copies once the banner has gone, which it does as the click resumes capture; a
    // click that met the panel still settling is made once more, as a person would.
    const auto resumed = [&] {
        return testing::waitInFolder(
            data / "Support", [&] { return query("SELECT count(*) > 0 FROM ledger_event WHERE kind = 'resumed';") == "1\n"; },
            std::chrono::seconds(30));
    };
    bool didResume = false;
    for (int click = 0; click < 2 && !didResume; ++click) {
        const std::string resume = element("prefix", "Resume Capture");
        ASSERT_EQ(resume.find("not found"), std::string::npos) << resume;
        clickAt(resume);
        didResume = resumed();
    }
    ASSERT_TRUE(didResume) << "the banner's button did not resume capture on two clicks: " << app->errorOutput();
    EXPECT_TRUE(copyText("copied after the banner resumed capture")) << app->errorOutput();
    EXPECT_FALSE(logs(*app, "Handed over without a join")) << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
