// Pasting what the clipboard holds with the keystroke of the window in front, into a window that
// pastes as applications do on a private X server: Ctrl+V for an ordinary window, Shift+Insert
// from PRIMARY, given the clipboard's content, for a terminal.
#include "Platform/Concurrency/Spawn.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tavlo {
namespace {

using testing::PastingTestWindow;

class PasteKeystrokePosterTest : public ::testing::Test {
protected:
    // Another client takes the selection with the text; returns once our side saw it.
    void select(SystemPasteboard& selection, const char* name, const std::string& text)
    {
        const std::int64_t before = syncWait(selection.changeCount());
        ASSERT_EQ(server.runClient({"xclip", "-selection", name, "-i"}, text).exitCode, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (syncWait(selection.changeCount()) <= before) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the selection never changed hands";
            std::this_thread::yield();
        }
    }

    testing::XvfbServer server;
    PastingTestWindow window{server.displayName()};
    std::shared_ptr<SystemPasteboard> clipboard =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::generalName), server.displayName());
    std::shared_ptr<SystemPasteboard> primary =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::primaryName), server.displayName());
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    PasteKeystrokePoster poster{
        {std::make_shared<KeystrokeSynthesizer>(std::make_shared<KeyboardLayoutResolver>(server.displayName()), server.displayName()),
         frontmost, clipboard, primary}};
};

TEST_F(PasteKeystrokePosterTest, TheClipboardReachesAnOrdinaryWindowByCtrlVAndATerminalThroughPrimary)
{
    select(*clipboard, "clipboard", "make check");
    select(*primary, "primary", "an older selection");

    EXPECT_EQ(syncWait(poster.pasteClipboard()), PasteKeystroke::controlV);
    std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->selection, "CLIPBOARD");
    EXPECT_EQ(paste->content, "make check");
    EXPECT_EQ(paste->modifiers, PastingTestWindow::controlMask);

    frontmost->setWindowClass(WindowClass{"Alacritty", "Alacritty"});
    EXPECT_EQ(syncWait(poster.pasteClipboard()), PasteKeystroke::shiftInsert);
    paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->selection, "PRIMARY");
    EXPECT_EQ(paste->content, "make check") << "PRIMARY was given the clipboard's content";
    EXPECT_EQ(paste->modifiers, PastingTestWindow::shiftMask);
}

// Shift+Insert would paste the older selection where Ctrl+V pastes nothing.
TEST_F(PasteKeystrokePosterTest, NothingIsPostedToATerminalWhileTheClipboardIsEmpty)
{
    select(*primary, "primary", "an older selection");
    frontmost->setWindowClass(WindowClass{"xterm", "XTerm"});
    EXPECT_EQ(syncWait(poster.pasteClipboard()), PasteKeystroke::shiftInsert);

    // The next paste to arrive is the one of a later copy: nothing came before it.
    frontmost->setWindowClass(std::nullopt);
    select(*clipboard, "clipboard", "a later copy");
    EXPECT_EQ(syncWait(poster.pasteClipboard()), PasteKeystroke::controlV);
    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "a later copy");
}

} // namespace
} // namespace tavlo
