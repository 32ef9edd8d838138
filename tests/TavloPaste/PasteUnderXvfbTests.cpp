// Pastes that reach a window under a private X server: through the X clipboard, XTEST keystrokes
// and a window that pastes as applications do, with another client (xclip) owning the clipboard
// before and during the paste. The waits of the service run on a virtual clock.
#include "DomainFakes/SampleApps.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Text/URL.h"
#include "SystemFakes/FakeAppActivator.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloPaste/PasteService.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

namespace tavlo {
namespace {

using namespace std::chrono_literals;
using testing::PastingTestWindow;

using testing::apps::editor;

using testing::bytes;

// Builds a request for one item that carries its text in a single representation, aimed at the
// editor the fixture puts in front. `restoring` decides whether the earlier clipboard comes back
// after the paste. Tests with other content pass an empty text and then replace the whole payload.
PasteRequest textRequest(std::string_view text, bool restoring)
{
    return PasteRequest{{{{{{"public.utf8-plain-text", bytes(text)}}}}},
                        std::nullopt,
                        ContentKind::text,
                        PasteShape::plainText,
                        editor,
                        PasteRequest::Mode::direct,
                        restoring,
                        false,
                        false};
}

// Waits for a condition that other threads or processes make true; false when it never does.
bool eventually(const std::function<bool()>& condition)
{
    // The deadline runs on real time, because the X server and xclip make their progress there;
    // the virtual clock stands still unless a test advances it. The ten seconds are used up only
    // when a wait fails.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        // The condition is called at least once and then repeatedly, so it must bear repeating.
        // Time is checked only between calls, so a condition that blocks is not cut short.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// gtest builds a new fixture for each test, so every test has its own X server, library and
// runtime directory. Members are built in the order declared and destroyed in reverse: the service
// depends on nearly everything above it and therefore stays last.
class PasteUnderXvfbTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the service already shares this tracker. The app
    // matches the target named by `textRequest`.
    PasteUnderXvfbTest() { frontmost->activate(RunningAppHandle{101, editor}); }

    // Reads through a separate xclip process, so the text crosses the X server as it would for
    // another application instead of coming from the pasteboard object's own state.
    std::string clipboardText() const { return server.runClient({"xclip", "-o", "-selection", "clipboard"}).output; }
    std::string primaryText() const { return server.runClient({"xclip", "-o", "-selection", "primary"}).output; }
    // Another client takes the clipboard with the text; returns once the service's pasteboard saw it.
    void copyElsewhere(const std::string& text)
    {
        // The count is taken before xclip starts. Taken afterwards it could already include the
        // change, and the wait for a higher one would run out.
        const std::int64_t before = syncWait(pasteboard->changeCount());
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        // xclip returning does not show that the pasteboard has noticed the new owner, so the
        // count is what tells. A paste begun earlier could take the older content for the
        // clipboard to bring back.
        ASSERT_TRUE(eventually([&] { return syncWait(pasteboard->changeCount()) > before; }));
    }
    // Moves the virtual clock past the restore once its task waits on it.
    void passTheRestoreWait()
    {
        // The timer must exist before the clock moves. An advance made earlier would be lost on
        // it, since its delay would then count from the later time.
        ASSERT_TRUE(eventually([&] { return clock.pendingTimerCount() > 0; }));
        // Moves by exactly the delay in the timing the service was built with, so the two have to
        // stay the same constant.
        clock.advance(PasteTiming::default_.restoreClipboardAfter);
    }

    testing::CapturedLog log;
    // Stands above the pasteboards and the synthesizer, which take its display name while they are
    // being built and connect to it until they are gone.
    testing::XvfbServer server;
    ThreadPool pool{2};
    VirtualClock clock;
    testing::LibraryFixture library;
    testing::TemporaryDirectory runtime;
    std::shared_ptr<SystemPasteboard> pasteboard =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::generalName), server.displayName());
    std::shared_ptr<SystemPasteboard> primary =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::primaryName), server.displayName());
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    // The pasteboards, the keystrokes and the repositories are the real ones; permission,
    // activation, the front app and system activity are fakes. The virtual clock drives the
    // service's waits, while the file materializer keeps system time.
    std::shared_ptr<PasteService> service = PasteService::make(
        {pasteboard,
         std::make_shared<KeystrokeSynthesizer>(std::make_shared<KeyboardLayoutResolver>(server.displayName()), server.displayName()),
         std::make_shared<testing::FakePermissionChecker>(), std::make_shared<testing::FakeAppActivator>(), frontmost,
         std::make_shared<testing::FakeSystemActivityMonitor>(),
         std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer),
         std::make_shared<ProfileRepository>(library.database, library.time), std::make_shared<OwnWriteRegistry>(), primary},
        PasteTiming::default_,
        std::make_shared<PasteFileMaterializer>(runtime.path(), PasteFileMaterializer::defaultRetention,
                                                std::make_shared<SystemTimeSource>(), pool),
        clock, pool);
};

TEST_F(PasteUnderXvfbTest, ThePastedTextArrivesInTheFrontWindowWithControlAlone)
{
    // The window has to exist before the paste, as the keystroke goes to whatever is there to
    // receive it.
    PastingTestWindow window(server.displayName());
    EXPECT_EQ(syncWait(service->perform(textRequest("Grüße from Tavlo", false))), PasteOutcome::pasted());
    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "Grüße from Tavlo");
    // Compares the whole modifier state instead of testing one bit, so an extra modifier fails as
    // well.
    EXPECT_EQ(paste->modifiers, PastingTestWindow::controlMask);
}

TEST_F(PasteUnderXvfbTest, AHeldAltIsLiftedForTheStrokeAndStillDownAfterIt)
{
    PastingTestWindow window(server.displayName());
    ASSERT_EQ(server.runClient({"xdotool", "keydown", "alt"}).exitCode, 0);
    // Confirms that the key is held before the paste; without this the test could pass with no Alt
    // to lift.
    ASSERT_TRUE(window.isKeyDown(XkbKeyCodes::leftAlt));

    EXPECT_EQ(syncWait(service->perform(textRequest("with Alt held", false))), PasteOutcome::pasted());
    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "with Alt held");
    EXPECT_EQ(paste->modifiers, PastingTestWindow::controlMask) << "Ctrl+V, not Ctrl+Alt+V";
    EXPECT_TRUE(window.isKeyDown(XkbKeyCodes::leftAlt)) << "the user's Alt is down again";
    EXPECT_FALSE(window.isKeyDown(XkbKeyCodes::leftControl)) << "our Ctrl is released";
    ASSERT_EQ(server.runClient({"xdotool", "keyup", "alt"}).exitCode, 0);
}

TEST_F(PasteUnderXvfbTest, TheClipboardFromBeforeComesBackUnlessAnotherClientCopiedMeanwhile)
{
    PastingTestWindow window(server.displayName());
    copyElsewhere("copied before");
    EXPECT_EQ(syncWait(service->perform(textRequest("pasted", true))), PasteOutcome::pasted());
    // The window must have fetched its content before the clock moves, or the restore could
    // replace the text it is about to read.
    ASSERT_EQ(window.nextPaste()->content, "pasted");
    // Taken after the paste's own write and before the clock moves, so a higher count means the
    // restore has written.
    const std::int64_t afterPaste = syncWait(pasteboard->changeCount());
    passTheRestoreWait();
    ASSERT_TRUE(eventually([&] { return syncWait(pasteboard->changeCount()) > afterPaste; }));
    EXPECT_EQ(clipboardText(), "copied before");

    // A client that, as most toolkits do, also offers the older text targets (TEXT, text/plain),
    // which a read leaves unread beside UTF8_STRING.
    SystemPasteboard toolkitClient(std::string(SystemPasteboard::generalName), server.displayName());
    const std::int64_t beforeToolkit = syncWait(pasteboard->changeCount());
    syncWait(toolkitClient.write({{{{{"public.utf8-plain-text", bytes("from a toolkit")}}}}},
                                 OwnWriteMarker{"org.example.Other.own", "org.example.Other"}));
    ASSERT_TRUE(eventually([&] { return syncWait(pasteboard->changeCount()) > beforeToolkit; }));
    EXPECT_EQ(syncWait(service->perform(textRequest("pasted over it", true))), PasteOutcome::pasted());
    ASSERT_EQ(window.nextPaste()->content, "pasted over it");
    const std::int64_t afterSecondPaste = syncWait(pasteboard->changeCount());
    passTheRestoreWait();
    ASSERT_TRUE(eventually([&] { return syncWait(pasteboard->changeCount()) > afterSecondPaste; }));
    EXPECT_EQ(clipboardText(), "from a toolkit");

    copyElsewhere("copied before");
    EXPECT_EQ(syncWait(service->perform(textRequest("pasted again", true))), PasteOutcome::pasted());
    ASSERT_EQ(window.nextPaste()->content, "pasted again");
    copyElsewhere("copied meanwhile");
    passTheRestoreWait();
    // A restore that is declined changes no count to wait for, so the log line shows that the task
    // ran and decided. Reading the clipboard without it could pass merely because the restore had
    // not happened yet.
    ASSERT_TRUE(eventually([&] {
        const std::vector<std::string> lines = log.messages("paste");
        return std::find(lines.begin(), lines.end(), "Clipboard changed after the paste; not restoring") != lines.end();
    }));
    EXPECT_EQ(clipboardText(), "copied meanwhile");
}

// A terminal reads Ctrl+V as "insert the next character literally": it gets Shift+Insert and
// reads PRIMARY, which holds the pasted text for the paste and the user's selection again after.
TEST_F(PasteUnderXvfbTest, ATerminalGetsShiftInsertAndReadsThePasteFromPrimaryWhichComesBack)
{
    PastingTestWindow window(server.displayName());
    // The request still names the editor, so the window class is what makes this target a
    // terminal.
    frontmost->setWindowClass(WindowClass{"xterm", "XTerm"});
    copyElsewhere("copied before");
    const std::int64_t beforeSelection = syncWait(primary->changeCount());
    ASSERT_EQ(server.runClient({"xclip", "-selection", "primary", "-i"}, std::string("selected before")).exitCode, 0);
    ASSERT_TRUE(eventually([&] { return syncWait(primary->changeCount()) > beforeSelection; }));

    EXPECT_EQ(syncWait(service->perform(textRequest("ls -la ~", true))), PasteOutcome::pasted());
    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->selection, "PRIMARY");
    EXPECT_EQ(paste->content, "ls -la ~");
    EXPECT_EQ(paste->modifiers, PastingTestWindow::shiftMask) << "Shift+Insert alone";
    EXPECT_EQ(clipboardText(), "ls -la ~") << "the clipboard holds the paste as for any target";

    const std::int64_t afterPaste = syncWait(primary->changeCount());
    passTheRestoreWait();
    ASSERT_TRUE(eventually([&] { return syncWait(primary->changeCount()) > afterPaste; }));
    EXPECT_EQ(primaryText(), "selected before");
    // The wait above followed PRIMARY only. The clipboard is put back by a write of its own, which
    // may come later, so it is polled.
    EXPECT_TRUE(eventually([&] { return clipboardText() == "copied before"; }));

    // A selection made meanwhile is the user's and stays.
    EXPECT_EQ(syncWait(service->perform(textRequest("pwd", true))), PasteOutcome::pasted());
    ASSERT_EQ(window.nextPaste()->content, "pwd");
    const std::int64_t beforeNewSelection = syncWait(primary->changeCount());
    ASSERT_EQ(server.runClient({"xclip", "-selection", "primary", "-i"}, std::string("selected meanwhile")).exitCode, 0);
    ASSERT_TRUE(eventually([&] { return syncWait(primary->changeCount()) > beforeNewSelection; }));
    passTheRestoreWait();
    ASSERT_TRUE(eventually([&] {
        const std::vector<std::string> lines = log.messages("paste");
        return std::find(lines.begin(), lines.end(), "PRIMARY changed after the paste; not restoring") != lines.end();
    }));
    EXPECT_EQ(primaryText(), "selected meanwhile");
}

// Files copied in a file manager carry their paths one per line, which a terminal would run line by
// line: it reads them as the quoted paths a drop types, and the files stay on the clipboard.
TEST_F(PasteUnderXvfbTest, FilesReachATerminalAsQuotedPathsOnOneLine)
{
    PastingTestWindow window(server.displayName());
    frontmost->setWindowClass(WindowClass{"xterm", "XTerm"});
    PasteRequest request = textRequest("", false);
    // Two items: the first offers a URL and a text with both paths on separate lines, the second
    // only a URL.
    request.payload = {{{{{"public.file-url", bytes("file:///home/ada/My%20Notes.txt")},
                          {"public.utf8-plain-text", bytes("/home/ada/My Notes.txt\n/home/ada/rm -rf")}}},
                        {{{"public.file-url", bytes("file:///home/ada/rm%20-rf")}}}}};
    EXPECT_EQ(syncWait(service->perform(request)), PasteOutcome::pasted());
    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->selection, "PRIMARY");
    // Each URL is decoded and quoted, then followed by a space: `rm%20-rf` becomes `'/home/ada/rm
    // -rf' `, one argument to a shell, with no newline that would run it.
    EXPECT_EQ(paste->content, "'/home/ada/My Notes.txt' '/home/ada/rm -rf' ");
    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "text/uri-list"}).output,
              "file:///home/ada/My%20Notes.txt\r\nfile:///home/ada/rm%20-rf\r\n");
}

TEST_F(PasteUnderXvfbTest, AFileItemArrivesAsAURIListNamingAPrivateFile)
{
    PastingTestWindow window(server.displayName(), "text/uri-list");
    PasteRequest request = textRequest("", false);
    request.payload = {
        {{{{std::string(fileNamePasteboardType), bytes("Notes for you.txt")}, {"public.utf8-plain-text", bytes("the notes")}}}}};
    EXPECT_EQ(syncWait(service->perform(request)), PasteOutcome::pasted());

    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    // `rfind` from position 0 tests for a prefix. It has to hold before seven characters are cut
    // off below.
    ASSERT_EQ(paste->content.rfind("file://", 0), 0u) << paste->content;
    const std::string_view url = std::string_view(paste->content).substr(0, paste->content.find("\r\n"));
    const std::filesystem::path file = percentDecoded(url.substr(7));
    EXPECT_EQ(file.filename(), "Notes for you.txt");
    // Two steps up, because the file lies in a subdirectory of its own below the default
    // directory, which lets it keep its plain name.
    EXPECT_EQ(file.parent_path().parent_path(), PasteFileMaterializer::defaultDirectory(runtime.path()));
    struct stat status { };
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission and special bits, so only reading and
    // writing by the owner passes.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    std::ifstream stream(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), "the notes");
}

} // namespace
} // namespace tavlo
