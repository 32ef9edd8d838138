// The clipboard handed to the desktop's clipboard manager as Tavlo quits, against a real Xvfb, a
// manager that follows the freedesktop convention, and xclip as the application that pastes later.
#include "Platform/Concurrency/Spawn.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tavlo {
namespace {

using testing::bytes;
using Outcome = ClipboardHandover::Outcome;

const PasteboardPayload written{{{{{"public.utf8-plain-text", bytes("kept after quitting")}, {"public.html", bytes("<b>kept</b>")}}}}};

class ClipboardHandoverTest : public ::testing::Test {
protected:
    void startManager(bool refusing = false)
    {
        std::vector<std::string> command{"/usr/bin/python3", (testing::sourceTree() / "tests/TestSupport/clipboard_manager.py").string(),
                                         "--display", server.displayName()};
        if (refusing)
            command.push_back("--refuse");
        const testing::ProcessResult started = server.runClient(command);
        ASSERT_EQ(started.exitCode, 0) << started.errorOutput;
    }

    std::string pasted(const std::string& target) const
    {
        return server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", target}).output;
    }

    testing::XvfbServer server;
    std::unique_ptr<SystemPasteboard> board = std::make_unique<SystemPasteboard>("CLIPBOARD", server.displayName());
};

TEST_F(ClipboardHandoverTest, TheManagerKeepsWhatTavloOwnedOnceTavloIsGone)
{
    startManager();
    syncWait(board->write(written, OwnWriteMarker::standard));
    const ClipboardHandover handover = syncWait(board->handOverBeforeQuit());
    EXPECT_EQ(handover.outcome, Outcome::handedOver);
    board.reset();
    EXPECT_EQ(pasted("UTF8_STRING"), "kept after quitting");
    EXPECT_EQ(pasted("text/html"), "<b>kept</b>");
}

// Every other ending says so, with the types that were lost where something was.
TEST_F(ClipboardHandoverTest, WithoutAManagerOrAContentOfOursNothingIsHandedOver)
{
    EXPECT_EQ(syncWait(board->handOverBeforeQuit()).outcome, Outcome::notOwned) << "nothing written";

    syncWait(board->write(written, OwnWriteMarker::standard));
    const ClipboardHandover alone = syncWait(board->handOverBeforeQuit());
    EXPECT_EQ(alone.outcome, Outcome::noManager);
    EXPECT_NE(std::find(alone.targets.begin(), alone.targets.end(), "UTF8_STRING"), alone.targets.end());

    startManager(true);
    EXPECT_EQ(syncWait(board->handOverBeforeQuit()).outcome, Outcome::refused);

    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied since").exitCode, 0);
    // xclip takes the selection from its background child.
    ASSERT_TRUE(testing::pollUntil([&] { return pasted("UTF8_STRING") == "copied since"; }, std::chrono::seconds(10)));
    EXPECT_EQ(syncWait(board->handOverBeforeQuit()).outcome, Outcome::notOwned) << "another application's copy is not ours to hand";

    SystemPasteboard named("SECONDARY", server.displayName());
    syncWait(named.write(written, OwnWriteMarker::standard));
    EXPECT_EQ(syncWait(named.handOverBeforeQuit()).outcome, Outcome::notOwned) << "managers keep the clipboard only";
}

} // namespace
} // namespace tavlo
