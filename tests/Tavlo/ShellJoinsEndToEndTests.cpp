// The joins between the shell and what it builds, in the running application under Openbox and the
// accessibility bus: the launch says that every callback, hook and service it handed a controller
// or model is set (the check over the assembled application: a member left empty names itself in
// the log and fails this test); Ctrl+, and the More menu's "Settings…" open Settings, its
// "Privacy Ledger…" opens the ledger; the paused-capture banner's button resumes capture, so the
// next copy is stored.
#include "AppSession/AppSession.h"
#include "TestSupport/BuiltPrograms.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <utility>

namespace tavlo {
namespace {

using ShellJoinsEndToEnd = testing::AppSession;

const std::string toolProgram = testing::programs::tool().string();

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

    ASSERT_TRUE(showPanel()) << app->errorOutput();
    keys({"ctrl+comma"});
    closeWindow("Settings");

    for (const auto& [item, title] : {std::pair<std::string, std::string>{"Settings\u2026", "Settings"},
                                      std::pair<std::string, std::string>{"Privacy Ledger\u2026", "Privacy Ledger"}}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(showPanel()) << app->errorOutput();
        clickAt(element("centre", "More"));
        const std::string shown = element("centre", item);
        ASSERT_EQ(shown.find("not found"), std::string::npos) << shown;
        clickAt(shown);
        closeWindow(title);
    }

    const testing::ProcessResult paused = run({toolProgram, "--data-dir", data.string(), "pause"});
    ASSERT_EQ(paused.exitCode, 0) << paused.output << paused.errorOutput;
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    const std::string resume = element("prefix", "Resume Capture");
    ASSERT_EQ(resume.find("not found"), std::string::npos) << resume;
    clickAt(resume);
    EXPECT_TRUE(copyText("copied after the banner resumed capture")) << app->errorOutput();
    EXPECT_FALSE(logs(*app, "Handed over without a join")) << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
