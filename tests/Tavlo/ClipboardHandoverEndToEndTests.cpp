// The clipboard as Tavlo quits, through the real tavlo-app: after the tool's paste Tavlo owns the
// clipboard; with the desktop's clipboard manager running the clip is still there to paste once
// Tavlo has quit, and without one the quit's log says what is gone.
#include "AppSession/AppSession.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace tavlo {
namespace {

class ClipboardHandoverEndToEnd : public testing::AppSession {
protected:
    // Copies the text, then lets Tavlo paste it, which leaves Tavlo the clipboard's owner.
    void pasteThroughTavlo(const std::string& text)
    {
        ASSERT_TRUE(copyText(text));
        const testing::ProcessResult paste = run({testing::programs::tool().string(), "--data-dir", data.string(), "paste", "1"});
        ASSERT_NE(paste.exitCode, 3) << paste.errorOutput;
        ASSERT_TRUE(waitUntil([&] {
            const std::string owner = server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}).output;
            return owner.find("com.pemtar.Tavlo") != std::string::npos;
        })) << "Tavlo did not take the clipboard";
    }
};

TEST_F(ClipboardHandoverEndToEnd, WithAClipboardManagerThePastedClipOutlivesTavlo)
{
    const testing::ProcessResult manager =
        server.runClient({"/usr/bin/python3", (testing::sourceTree() / "tests/TestSupport/clipboard_manager.py").string(), "--display",
                          server.displayName()});
    ASSERT_EQ(manager.exitCode, 0) << manager.errorOutput;
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    pasteThroughTavlo("still here after quitting");

    app->signal(SIGTERM);
    ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("The clipboard manager took the clipboard Tavlo owned"), std::string::npos) << app->errorOutput();
    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard"}).output, "still here after quitting");
}

TEST_F(ClipboardHandoverEndToEnd, WithoutAClipboardManagerTheQuitSaysWhatIsGone)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    pasteThroughTavlo("gone with Tavlo");

    app->signal(SIGTERM);
    ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
    const std::string log = app->errorOutput();
    const std::size_t said = log.find("No clipboard manager runs: the clipboard Tavlo owned (");
    ASSERT_NE(said, std::string::npos) << log;
    EXPECT_NE(log.substr(said, log.find('\n', said) - said).find("UTF8_STRING"), std::string::npos) << "it names what is gone";
}

} // namespace
} // namespace tavlo
