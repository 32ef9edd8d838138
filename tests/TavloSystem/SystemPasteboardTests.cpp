// The pasteboard service against a real Xvfb and a real other client (xclip).
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/X11Connection.h"
#include "TavloSystem/OwnWriteRegistry.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/RandomBytes.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

namespace tavlo {
namespace {

using namespace std::chrono_literals;

using testing::bytes;
using testing::text;

// Size caps of 32 MiB and 64 MiB, no skipped types and ten seconds. The largest content read under
// this policy is a 10 MiB image, so a cap never cuts a result short.
ReadPolicy generousPolicy()
{
    return {32 << 20, 64 << 20, {}, Duration::seconds(10)};
}

// The first representation of exactly this type, or null when the item has none. The pointer leads
// into `item`, so the snapshot must outlive it.
const PasteboardRepresentation* find(const PasteboardItemSnapshot& item, std::string_view type)
{
    const auto found = std::find_if(item.representations.begin(), item.representations.end(),
                                    [&](const PasteboardRepresentation& representation) { return representation.type == type; });
    return found == item.representations.end() ? nullptr : &*found;
}

// A fixture is built for each test, and with it a server object, so selections and change counts
// do not carry over from one test to the next.
class SystemPasteboardTest : public ::testing::Test {
protected:
    std::int64_t count(SystemPasteboard& board) { return syncWait(board.changeCount()); }

    // The watcher counts on its own thread; another client's copy shows up a moment later.
    bool waitForCountAbove(SystemPasteboard& board, std::int64_t previous)
    {
        // The deadline turns a change that never arrives into a failed assertion instead of a
        // hang. Callers must take `previous` before they trigger the copy; taken afterwards it
        // could already include the change, and the wait would run out.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (count(board) <= previous) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    // What a separate X client gets from the clipboard, so that the tests see what our side really
    // serves. The exit code is not looked at; a refused target shows up as output that differs
    // from the expected text.
    std::string clipboardOutput(const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments{"xclip", "-o", "-selection", "clipboard"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return server.runClient(arguments).output;
    }

    // Hands `input` to xclip on its standard input. An ASSERT leaves just the function it stands
    // in, which is why this one returns void; the caller carries on after a failure here. The copy
    // is announced asynchronously, so callers wait for the count or the observer before they rely
    // on it.
    void copyWithXclip(const std::string& target, const std::string& input, const std::string& selection = "clipboard")
    {
        ASSERT_EQ(server.runClient({"xclip", "-selection", selection, "-t", target, "-i"}, input).exitCode, 0);
    }

    // A member, so it is destroyed after the pasteboards, which are locals of the test bodies and
    // still need their connection while they shut down.
    testing::XvfbServer server;
};

TEST_F(SystemPasteboardTest, AnotherClientsCopyMovesTheCountAndReadsAsASnapshot)
{
    struct Case {
        std::string target;
        std::string type;
    };
    SystemPasteboard board(std::string(SystemPasteboard::generalName), server.displayName());
    // Each round pairs the X target another client offers with the type name it must be read back
    // under. Running both on one board also shows that the second copy replaces the first, since
    // the snapshot holds one item.
    for (const Case& copied : {Case{"UTF8_STRING", "public.utf8-plain-text"}, Case{"text/html", "public.html"}}) {
        SCOPED_TRACE(copied.target);
        const std::int64_t before = count(board);
        copyWithXclip(copied.target, "<b>Grüße</b>");
        ASSERT_TRUE(waitForCountAbove(board, before));

        const PasteboardSnapshot snapshot = syncWait(board.read(generousPolicy()));
        // Holds because reading does not itself move the count and nothing else copies in the
        // meantime.
        EXPECT_EQ(snapshot.changeCount, count(board));
        ASSERT_EQ(snapshot.items.size(), 1u);
        const PasteboardRepresentation* content = find(snapshot.items[0], copied.type);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(text(content->data), "<b>Grüße</b>");
        EXPECT_NE(std::find(snapshot.declaredTypes.begin(), snapshot.declaredTypes.end(), copied.type), snapshot.declaredTypes.end());
        // The outer list has one entry per item, and there is one item here.
        EXPECT_EQ(syncWait(board.declaredTypes()), std::vector<std::vector<std::string>>{snapshot.declaredTypes});
    }
}

TEST_F(SystemPasteboardTest, AMarkedWriteIsServedToOtherClientsAndRecognisedByItsCount)
{
    SystemPasteboard board(std::string(SystemPasteboard::generalName), server.displayName());
    const PasteboardPayload payload{{{{{"public.utf8-plain-text", bytes("Grüße")}, {"public.html", bytes("<i>x</i>")}}}}};

    // The write returns the count it produced. That number is what the registry records, so a
    // later poll can be recognised as our own change without looking at the content.
    const std::int64_t written = syncWait(board.write(payload, OwnWriteMarker::standard));
    OwnWriteRegistry registry;
    registry.record(written);
    EXPECT_TRUE(registry.matches(count(board)).has_value()) << "a poll right after the write sees the written count";

    const std::string targets = clipboardOutput({"-t", "TARGETS"});
    // xclip prints one target per line. Searching with the line break included keeps a longer name
    // that merely begins the same way, such as one with a charset after text/html, from passing
    // for the target.
    for (const char* expected : {"UTF8_STRING\n", "text/html\n", "com.pemtar.Tavlo.own\n", "org.nspasteboard.source\n"})
        EXPECT_NE(targets.find(expected), std::string::npos) << expected << " missing from " << targets;
    // Without a target xclip asks for plain text.
    EXPECT_EQ(clipboardOutput({}), "Grüße");
    EXPECT_EQ(clipboardOutput({"-t", "text/html"}), "<i>x</i>");
    EXPECT_EQ(clipboardOutput({"-t", "org.nspasteboard.source"}), "com.pemtar.Tavlo");

    const PasteboardSnapshot readBack = syncWait(board.read(generousPolicy()));
    ASSERT_EQ(readBack.items.size(), 1u);
    // The marker comes back like any other type, so a snapshot shows whose write it was even
    // without the count.
    EXPECT_NE(find(readBack.items[0], "com.pemtar.Tavlo.own"), nullptr);
    EXPECT_EQ(text(find(readBack.items[0], "public.utf8-plain-text")->data), "Grüße");
}

TEST_F(SystemPasteboardTest, ATenMegabyteImageTravelsBothWays)
{
    SystemPasteboard board(std::string(SystemPasteboard::generalName), server.displayName());
    // Random bytes include zeros and sequences that are not valid text, so a path that treats the
    // data as a string with a terminator or converts it would change it.
    const std::string image = testing::randomBytes(10 << 20, 11);

    const std::int64_t before = count(board);
    copyWithXclip("image/png", image);
    ASSERT_TRUE(waitForCountAbove(board, before));
    const PasteboardSnapshot snapshot = syncWait(board.read(generousPolicy()));
    ASSERT_EQ(snapshot.items.size(), 1u);
    const PasteboardRepresentation* png = find(snapshot.items[0], "public.png");
    ASSERT_NE(png, nullptr);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both operands on a mismatch, here
    // ten megabytes each.
    EXPECT_TRUE(text(png->data) == image);

    syncWait(board.write({{{{{"public.png", bytes(image)}}}}}, OwnWriteMarker::standard));
    const std::string served = clipboardOutput({"-t", "image/png"});
    // The length is checked on its own so that a failure tells a truncated transfer from a
    // corrupted one.
    EXPECT_EQ(served.size(), image.size());
    EXPECT_TRUE(served == image);
}

TEST_F(SystemPasteboardTest, AnOwnerThatNeverAnswersTimesOutAndTheNextReadWorks)
{
    SystemPasteboard board(std::string(SystemPasteboard::generalName), server.displayName());
    // A second connection that takes the clipboard and then never handles an event, so requests
    // for its content go unanswered. It has to stay open during the read: when a connection
    // closes, the server drops its windows and the selection loses its owner.
    X11Connection silent(server.displayName());
    xcb_set_selection_owner(silent.raw(), silent.createWindow(0), silent.atom("CLIPBOARD"), XCB_CURRENT_TIME);
    // xcb buffers requests on the client side; without the flush the change of owner might never
    // reach the server and the wait below would time out.
    silent.flush();
    ASSERT_TRUE(waitForCountAbove(board, 0));

    ReadPolicy impatient = generousPolicy();
    impatient.timeout = Duration::milliseconds(200);
    // Caught by hand rather than with EXPECT_THROW, because the error's case and its partial
    // result are examined too.
    try {
        syncWait(board.read(impatient));
        ADD_FAILURE() << "the read should have timed out";
    } catch (const PasteboardError& error) {
        EXPECT_EQ(error.errorCase(), PasteboardError::Case::readTimedOut);
        // The error carries what was read before time ran out, which is no items when the owner
        // answers nothing.
        EXPECT_TRUE(error.partial()->items.empty());
    }

    const std::int64_t before = count(board);
    copyWithXclip("UTF8_STRING", "answered");
    ASSERT_TRUE(waitForCountAbove(board, before));
    // The same 200 ms limit as before: the request that was given up must neither use up this
    // read's time nor supply its answer.
    const PasteboardSnapshot snapshot = syncWait(board.read(impatient));
    ASSERT_EQ(snapshot.items.size(), 1u);
    EXPECT_EQ(text(find(snapshot.items[0], "public.utf8-plain-text")->data), "answered");
}

TEST_F(SystemPasteboardTest, ANamedPasteboardLeavesTheClipboardAlone)
{
    SystemPasteboard clipboard(std::string(SystemPasteboard::generalName), server.displayName());
    copyWithXclip("UTF8_STRING", "the user's copy");
    ASSERT_TRUE(waitForCountAbove(clipboard, 0));
    // Taken before the named board exists, so a change caused by creating it or by writing to it
    // would show in the last check.
    const std::int64_t clipboardCount = count(clipboard);

    SystemPasteboard named("com.pemtar.Tavlo.test-board", server.displayName());
    syncWait(named.write({{{{{"public.utf8-plain-text", bytes("private")}}}}}, OwnWriteMarker::standard));
    const PasteboardSnapshot snapshot = syncWait(named.read(generousPolicy()));
    ASSERT_EQ(snapshot.items.size(), 1u);
    EXPECT_EQ(text(find(snapshot.items[0], "public.utf8-plain-text")->data), "private");

    // Checked from both sides: the content as another client sees it, and the count, which would
    // move even if the same text were written again.
    EXPECT_EQ(clipboardOutput({}), "the user's copy");
    EXPECT_EQ(count(clipboard), clipboardCount);
}

// X has one value per target for the whole selection, not one per item. The URLs of all items are
// therefore joined into one list for writing and split again by line when read.
TEST_F(SystemPasteboardTest, SeveralFilesTravelAsOneURIListAndReadBackAsItems)
{
    SystemPasteboard board(std::string(SystemPasteboard::generalName), server.displayName());
    const PasteboardPayload files{{
        {{{"public.file-url", bytes("file:///tmp/a%20b.txt")}, {"public.utf8-plain-text", bytes("a b.txt")}}},
        {{{"public.file-url", bytes("file:///tmp/c.png")}, {"public.utf8-plain-text", bytes("c.png")}}},
    }};
    syncWait(board.write(files, OwnWriteMarker::standard));

    // Every line ends in CR LF, the last one included, and the escaped space stays as it was
    // given.
    EXPECT_EQ(clipboardOutput({"-t", "text/uri-list"}), "file:///tmp/a%20b.txt\r\nfile:///tmp/c.png\r\n");

    const PasteboardSnapshot snapshot = syncWait(board.read(generousPolicy()));
    ASSERT_EQ(snapshot.items.size(), 2u);
    EXPECT_EQ(text(find(snapshot.items[0], "public.file-url")->data), "file:///tmp/a%20b.txt");
    EXPECT_EQ(text(find(snapshot.items[0], "public.utf8-plain-text")->data), "a b.txt")
        << "other types come from the first item that carries them";
    // The second item comes back with its URL alone; its own text "c.png" has no place in a
    // selection that holds a single plain text.
    ASSERT_EQ(snapshot.items[1].representations.size(), 1u);
    EXPECT_EQ(text(snapshot.items[1].representations[0].data), "file:///tmp/c.png");
    // Each file's URL is its line of the one list the owner sent, which outlives the read, not a copy.
    const std::size_t firstLine = std::string_view("file:///tmp/a%20b.txt\r\n").size();
    // The first URL is 21 characters, 23 with CR LF, so the second must start 23 bytes after the
    // first in memory. Separate copies would have unrelated addresses.
    EXPECT_EQ(snapshot.items[1].representations[0].data.data(), find(snapshot.items[0], "public.file-url")->data.data() + firstLine);
}

// Counts the observer's calls and lets a test wait for the next one without polling.
class ObserverCalls {
public:
    std::function<void()> observer()
    {
        return [this] {
            // The observer is called off the test's thread. Changing the count under the same
            // mutex as the wait means a call cannot slip in between the waiter's check and its
            // sleep.
            std::lock_guard lock(mutex_);
            ++calls_;
            called_.notify_all();
        };
    }
    // The number of calls once it reached `expected`, or what it is after ten seconds.
    int waitFor(int expected)
    {
        std::unique_lock lock(mutex_);
        // The predicate is checked before sleeping, so a call that came earlier is not missed, and
        // again after a spurious wakeup. Returning the real count instead of a yes or no exposes
        // surplus calls: a test expecting 2 fails when it gets 3.
        called_.wait_for(lock, 10s, [&] { return calls_ >= expected; });
        return calls_;
    }

private:
    std::mutex mutex_;
    std::condition_variable called_;
    int calls_ = 0;
};

TEST_F(SystemPasteboardTest, TheChangeObserverHearsEachCopyAndEachOwnWriteOnce)
{
    // This name reaches the X selection that xclip calls secondary, so the copies below arrive on
    // this board.
    SystemPasteboard board("SECONDARY", server.displayName());
    ObserverCalls calls;
    board.setChangeObserver(calls.observer());

    copyWithXclip("UTF8_STRING", "first", "secondary");
    // Each change is waited for before the next is made, so a missing call fails at the copy that
    // caused it and two copies cannot be taken for one.
    EXPECT_EQ(calls.waitFor(1), 1);
    copyWithXclip("UTF8_STRING", "second", "secondary");
    EXPECT_EQ(calls.waitFor(2), 2);
    syncWait(board.write({{{{{"public.utf8-plain-text", bytes("ours")}}}}}, OwnWriteMarker::standard));
    EXPECT_EQ(calls.waitFor(3), 3);
    EXPECT_EQ(count(board), 3) << "one call per counted change";
}

// Each copy of a burst is read as it is announced, under the plan's skip rules, and held until
// taken; a read of our own makes sure the reader thread is done with the notice read before the
// next owner takes the selection, as a real owner would be slower than the read.
TEST_F(SystemPasteboardTest, EachAnnouncedCopyIsReadOnNoticeAndHeldUntilTaken)
{
    SystemPasteboard board("SECONDARY", server.displayName());
    ObserverCalls calls;
    board.setChangeObserver(calls.observer());
    EXPECT_TRUE(syncWait(board.noticedCopies(0, 5)).empty()) << "without a plan nothing is read on notice";

    // The function gets the types a copy declares and returns those to leave unread: HTML when it
    // is offered, otherwise none.
    board.readOnNotice(NoticeReadPlan{generousPolicy(), [](const std::set<std::string>& declared) {
                                          return declared.contains("public.html") ? std::set<std::string>{"public.html"}
                                                                                  : std::set<std::string>{};
                                      }});
    const std::string owner = (testing::sourceTree() / "tests/TestSupport/selection_owner.py").string();
    for (int copy = 1; copy <= 3; ++copy) {
        const std::string label = "copy " + std::to_string(copy);
        const testing::ProcessResult owned =
            server.runClient({"/usr/bin/python3", owner, "--display", server.displayName(), "--selection", "SECONDARY", "--target",
                              "UTF8_STRING=" + label, "--target", "text/html=<b>" + label + "</b>"});
        ASSERT_EQ(owned.exitCode, 0) << owned.errorOutput;
        // The notice must have arrived before our own read starts, and that read must end before
        // the loop makes the next copy. In any other order a copy could be replaced before it was
        // read.
        ASSERT_EQ(calls.waitFor(copy), copy);
        syncWait(board.read(generousPolicy()));
    }

    // The range leaves out its lower bound and includes its upper one: (0, 2) gives the copies
    // counted 1 and 2, oldest first, and the third stays held.
    const std::vector<NoticedCopy> first = syncWait(board.noticedCopies(0, 2));
    ASSERT_EQ(first.size(), 2u);
    for (std::size_t index = 0; index < first.size(); ++index) {
        EXPECT_FALSE(first[index].timedOut);
        const PasteboardSnapshot& snapshot = first[index].snapshot;
        // Index 0 carries count 1, as the board counts from zero and the copies are its first
        // changes.
        EXPECT_EQ(snapshot.changeCount, static_cast<std::int64_t>(index) + 1);
        ASSERT_EQ(snapshot.items.size(), 1u);
        EXPECT_EQ(text(find(snapshot.items[0], "public.utf8-plain-text")->data), "copy " + std::to_string(index + 1));
        EXPECT_EQ(find(snapshot.items[0], "public.html"), nullptr) << "the plan leaves it unread";
        EXPECT_TRUE(std::find(snapshot.declaredTypes.begin(), snapshot.declaredTypes.end(), "public.html") != snapshot.declaredTypes.end());
    }
    EXPECT_TRUE(syncWait(board.noticedCopies(0, 2)).empty()) << "taken once";

    // Ending the plan drops the third copy, and a read of our own still answers.
    board.readOnNotice(std::nullopt);
    // The range (2, 3) would have returned the third copy had the plan still been in force.
    EXPECT_TRUE(syncWait(board.noticedCopies(2, 3)).empty());
    const PasteboardSnapshot now = syncWait(board.read(generousPolicy()));
    ASSERT_EQ(now.items.size(), 1u);
    EXPECT_EQ(text(find(now.items[0], "public.utf8-plain-text")->data), "copy 3");
}

// The peak resident size of this process, from /proc: VmHWM, or VmRSS with `field`.
std::int64_t residentBytes(std::string_view field = "VmHWM:")
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field))
            return std::stoll(line.substr(field.size())) * 1024;
    }
    return -1;
}

// The text asked for with the types, and a type asked for after them, travel whole in chunks when
// large: a 50 MiB text and a 20 MiB image read on notice.
TEST_F(SystemPasteboardTest, LargeCopiesAreReadWholeOnNotice)
{
    SystemPasteboard board("SECONDARY", server.displayName());
    ObserverCalls calls;
    board.setChangeObserver(calls.observer());
    // Both caps lie above the largest copy, 50 MiB against 64 and 128, so a short result cannot be
    // blamed on the policy. The empty second field means no skip function.
    board.readOnNotice(NoticeReadPlan{ReadPolicy{64 << 20, 128 << 20, {}, Duration::seconds(120)}, {}});
    struct Copy {
        const char* target;
        const char* type;
        std::string content;
    };
    const Copy copies[] = {{"UTF8_STRING", "public.utf8-plain-text", std::string(50 << 20, 'x')},
                           {"image/png", "public.png", testing::randomBytes(20 << 20, 13)}};
    int made = 0;
    for (const Copy& copy : copies) {
        SCOPED_TRACE(copy.target);
        copyWithXclip(copy.target, copy.content, "secondary");
        ASSERT_EQ(calls.waitFor(++made), made);
        // Asks for exactly the copy just made: (0, 1) in the first round and (1, 2) in the second.
        const std::vector<NoticedCopy> noticed = syncWait(board.noticedCopies(made - 1, made));
        ASSERT_EQ(noticed.size(), 1u);
        EXPECT_FALSE(noticed[0].timedOut);
        ASSERT_EQ(noticed[0].snapshot.items.size(), 1u);
        const PasteboardRepresentation* read = find(noticed[0].snapshot.items[0], copy.type);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->data.size(), copy.content.size());
        EXPECT_TRUE(text(read->data) == copy.content);
    }
}

TEST_F(SystemPasteboardTest, AMeasureCountsLargeContentWithoutHoldingIt)
{
    SystemPasteboard board("SECONDARY", server.displayName());
    copyWithXclip("UTF8_STRING", "Grüße", "secondary");
    ASSERT_TRUE(waitForCountAbove(board, 0));
    // One byte is less than either content below, so a measure that stopped at the caps could not
    // report the full sizes.
    const ReadPolicy tinyCaps{1, 1, {}, Duration::seconds(60)};
    PasteboardMeasurement small = syncWait(board.measure(tinyCaps));
    ASSERT_EQ(small.items.size(), 1u);
    // Sizes are in bytes, not characters: ü and ß take two each in UTF-8, which makes 7 for five
    // letters.
    EXPECT_NE(std::find(small.items[0].begin(), small.items[0].end(), RepresentationSize{"public.utf8-plain-text", 7}),
              small.items[0].end());

    // xclip serves the file from its own memory, in INCR chunks; the file itself is sparse.
    constexpr std::int64_t imageBytes = 64 << 20;
    testing::TemporaryDirectory folder;
    const std::filesystem::path image = folder / "large.png";
    std::ofstream(image).close();
    std::filesystem::resize_file(image, imageBytes);
    const std::int64_t before = count(board);
    // xclip gets the path and opens the file itself. Passed as input, the 64 MiB would sit in this
    // process and blur the memory measured below.
    ASSERT_EQ(server.runClient({"xclip", "-selection", "secondary", "-t", "image/png", "-i", image.string()}).exitCode, 0);
    ASSERT_TRUE(waitForCountAbove(board, before));

    // Writing 5 resets the peak to the current resident size, so the peak after is the measure's.
    const bool peakReset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
    // After a reset the peak starts from the current size, so that is the baseline. Where the
    // reset is refused the earlier peak is used instead, and only growth beyond it counts.
    const std::int64_t residentBefore = peakReset ? residentBytes("VmRSS:") : residentBytes();
    const PasteboardMeasurement large = syncWait(board.measure(tinyCaps));
    const std::int64_t peakRise = residentBytes() - residentBefore;
    std::cout << "peak resident rise while measuring " << imageBytes << " bytes: " << peakRise << " bytes"
              << (peakReset ? "" : " (peak not resettable here)") << "\n";

    ASSERT_EQ(large.items.size(), 1u);
    EXPECT_EQ(large.changeCount, count(board));
    EXPECT_NE(std::find(large.items[0].begin(), large.items[0].end(), RepresentationSize{"public.png", imageBytes}), large.items[0].end());
    // A sixteenth of 64 MiB is 4 MiB: room for the chunks in transit, but far too little for the
    // image to have been held whole.
    EXPECT_LT(peakRise, imageBytes / 16);
}

} // namespace
} // namespace tavlo
