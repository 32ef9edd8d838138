// The X11 selection reader against mutter's XWayland selection bridge, which answers XWayland's
// requests for a Wayland client's copy. mutter ends the whole session on an X error its bridge
// does not trap: its refusal of a target the copy does not offer is a SendEvent to the requestor
// window, and a requestor destroyed before that refusal went out (a read given up on, its window
// gone) made it BadWindow. The reader keeps its windows until their answers came.
#include "Platform/Desktop/X11SelectionReader.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/WaylandDesktop.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::WaylandDesktop;

std::string bridgedTextOf(const SelectionTransfer& transfer)
{
    return {transfer.data.begin(), transfer.data.end()};
}

class MutterSelectionBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        mutter_ = WaylandDesktop::start(WaylandDesktop::Kind::mutter);
        // Headless mutter's seat has no keyboard, and a client takes the clipboard only with the
        // keyboard's focus: the session's keyboard (mutter's remote desktop) comes first.
        fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directories(folder_.path() / "sockets");
        mutter_->giveToSessionUser(folder_.path() / "sockets");
        keyboardSocket_ = (folder_.path() / "sockets" / "keyboard").string();
        keyboard_ = testing::spawnChild(
            mutter_->asSessionUser(
                sessionVariables(),
                {"python3", (testing::sourceTree() / "tests/TestSupport/wayland_keyboard.py").string(), keyboardSocket_}),
            testing::environmentWith({}), -1, -1, -1);
        ASSERT_TRUE(testing::pollUntil([&] { return fs::exists(keyboardSocket_); }, 20s)) << mutter_->log();
    }

    void TearDown() override
    {
        if (keyboard_ > 0) {
            kill(-keyboard_, SIGKILL);
            testing::waitForChild(keyboard_, 5000ms);
        }
    }

    std::vector<std::string> sessionVariables() const
    {
        return {"PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + fs::path(mutter_->waylandDisplay()).parent_path().string(),
                "WAYLAND_DISPLAY=" + mutter_->waylandDisplay(), "DBUS_SESSION_BUS_ADDRESS=" + mutter_->sessionBus()};
    }

    // A Wayland client's copy, which mutter hands to XWayland's clipboard at once.
    void copyInWayland(const std::string& text) const
    {
        const testing::ProcessResult copied = testing::runProcess(mutter_->asSessionUser(sessionVariables(), {"wl-copy", "--", text}));
        ASSERT_EQ(copied.exitCode, 0) << copied.errorOutput;
    }

    testing::TemporaryDirectory folder_;
    std::unique_ptr<WaylandDesktop> mutter_;
    std::string keyboardSocket_;
    pid_t keyboard_ = -1;
};

// Round after round a read asks for a type the copy does not offer and gives up at once, before
// mutter refused it; the next read of the copy's text gets it, and mutter is still there.
TEST_F(MutterSelectionBridge, AReadGivenUpBeforeMutterAnsweredLeavesMutterRunning)
{
    X11SelectionReader reader(mutter_->xDisplay(), "CLIPBOARD");
    int givenUp = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::string text = "bridged-" + std::to_string(round);
        ASSERT_NO_FATAL_FAILURE(copyInWayland(text));
        ASSERT_TRUE(testing::pollUntil(
            [&] { return bridgedTextOf(reader.fetch("UTF8_STRING", 1024, std::chrono::steady_clock::now() + 2s)) == text; }, 10s));
        // mutter may refuse before the read looks for the answer once; most rounds it has not.
        const SelectionTransfer::Status unoffered = reader.fetch("image/png", 1024, std::chrono::steady_clock::now()).status;
        EXPECT_TRUE(unoffered == SelectionTransfer::Status::timedOut || unoffered == SelectionTransfer::Status::refused);
        givenUp += unoffered == SelectionTransfer::Status::timedOut ? 1 : 0;
        const SelectionTransfer read = reader.fetch("UTF8_STRING", 1024, std::chrono::steady_clock::now() + 5s);
        EXPECT_EQ(read.status, SelectionTransfer::Status::received);
        EXPECT_EQ(bridgedTextOf(read), text);
        ASSERT_TRUE(mutter_->answers()) << mutter_->log();
    }
    EXPECT_GT(givenUp, 0) << "no read was given up on before mutter answered";
}

} // namespace
} // namespace tavlo
