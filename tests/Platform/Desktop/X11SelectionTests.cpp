// The X selection reader, owner and watcher against a real Xvfb and a real other client (xclip).
#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/X11SelectionOwner.h"
#include "Platform/Desktop/X11SelectionReader.h"
#include "Platform/Desktop/X11SelectionWatcher.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/RandomBytes.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>

namespace tavlo {
namespace {

using namespace std::chrono_literals;
using Status = X11Transfer::Status;

using testing::bytes;
using testing::text;

class X11SelectionTest : public ::testing::Test {
protected:
    // Generous: a deadline only bounds a hung transfer, and a 10 MB one under the sanitizers on a
    // loaded machine can take several seconds.
    static std::chrono::steady_clock::time_point soon() { return std::chrono::steady_clock::now() + 60s; }

    // The round of the targets and the text a read of `change` asks, on a thread of its own while
    // the test plays the owners.
    static std::future<X11SelectionReader::TargetsAndData> roundOf(X11SelectionReader& reader, const X11SelectionChange& change)
    {
        reader.answerOnlyFrom(change);
        return std::async(std::launch::async, [&reader] { return reader.targetsWith("UTF8_STRING", 1024, soon()); });
    }

    X11SelectionContent::Entry entry(std::string target, std::string_view data) { return {target, target, bytes(data)}; }

    testing::XvfbServer server;
};

TEST_F(X11SelectionTest, AnotherClientsCopyMovesTheCountAndReadsBack)
{
    X11SelectionWatcher watcher(server.displayName(), "CLIPBOARD");
    const std::int64_t before = watcher.changeCount();

    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "Grüße").exitCode, 0);
    ASSERT_TRUE(watcher.waitForCountAbove(before, soon()));

    X11SelectionReader reader(server.displayName(), "CLIPBOARD");
    const X11SelectionReader::Targets targets = reader.targets(soon());
    ASSERT_EQ(targets.status, Status::received);
    EXPECT_NE(std::find(targets.names.begin(), targets.names.end(), "UTF8_STRING"), targets.names.end());
    const X11Transfer transfer = reader.fetch("UTF8_STRING", 1024, soon());
    ASSERT_EQ(transfer.status, Status::received);
    EXPECT_EQ(text(transfer.data), "Grüße");
}

TEST_F(X11SelectionTest, PublishedContentIsServedAndItsOwnChangeIsCounted)
{
    X11SelectionWatcher watcher(server.displayName(), "CLIPBOARD");
    X11SelectionOwner owner(server.displayName(), "CLIPBOARD");
    const std::int64_t before = watcher.changeCount();

    const X11SelectionOwner::Ownership ownership =
        owner.publish({{entry("UTF8_STRING", "Grüße"), entry("com.pemtar.Tavlo.own", "")}}, soon());
    EXPECT_EQ(watcher.waitForOwnerChange(ownership.window, ownership.timestamp, soon()), before + 1);

    const std::string targets = server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}).output;
    for (const char* expected : {"TARGETS\n", "TIMESTAMP\n", "UTF8_STRING\n", "com.pemtar.Tavlo.own\n"})
        EXPECT_NE(targets.find(expected), std::string::npos) << expected << " missing from " << targets;
    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}).output, "Grüße");
    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "text/html"}).exitCode, 1)
        << "a target that was not published is refused";
}

// A paste's restore waits for its target's read: this process's own readers and a listing of the
// targets are not that read; another client's read of the data is, and so is losing the selection.
TEST_F(X11SelectionTest, ThePublishedContentCountsAsTakenOnceAnotherClientAsksForItsData)
{
    X11SelectionOwner owner(server.displayName(), "CLIPBOARD");
    EXPECT_TRUE(owner.publishedContentWasTaken()) << "nothing published is nothing to wait for";
    owner.publish({{entry("UTF8_STRING", "pasted")}}, soon());
    EXPECT_FALSE(owner.publishedContentWasTaken());

    X11SelectionReader ownReader(server.displayName(), "CLIPBOARD");
    ASSERT_EQ(ownReader.fetch("UTF8_STRING", 1024, soon()).status, Status::received);
    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}).exitCode, 0);
    EXPECT_FALSE(owner.publishedContentWasTaken());

    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard"}).output, "pasted");
    EXPECT_TRUE(owner.publishedContentWasTaken());

    owner.publish({{entry("UTF8_STRING", "pasted again")}}, soon());
    EXPECT_FALSE(owner.publishedContentWasTaken()) << "a new publication waits for a read of its own";
    X11SelectionWatcher watcher(server.displayName(), "CLIPBOARD");
    const std::int64_t before = watcher.changeCount();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied elsewhere").exitCode, 0);
    ASSERT_TRUE(watcher.waitForCountAbove(before, soon()));
    const auto deadline = soon();
    while (!owner.publishedContentWasTaken() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(owner.publishedContentWasTaken()) << "a selection another client took is no longer ours to serve";
}

// A paste's restore names the time of the paste's own change: the server lets it take the selection
// back only while nobody took it since, however late this process hears of a copy made meanwhile.
TEST_F(X11SelectionTest, APublicationUnlessTakenSinceAChangeKeepsACopyMadeSince)
{
    X11SelectionOwner owner(server.displayName(), "CLIPBOARD");
    const X11SelectionOwner::Ownership pasted = owner.publish({{entry("UTF8_STRING", "pasted")}}, soon());
    const std::optional<X11SelectionOwner::Ownership> restored =
        owner.publishUnlessTakenSince({{entry("UTF8_STRING", "restored")}}, pasted.timestamp, soon());
    ASSERT_TRUE(restored) << "nobody took the selection since the paste";
    EXPECT_EQ(restored->window, pasted.window);
    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard"}).output, "restored");

    const X11SelectionOwner::Ownership pastedAgain = owner.publish({{entry("UTF8_STRING", "pasted again")}}, soon());
    // xclip takes the selection in the child it leaves serving, after its own exit.
    X11SelectionWatcher watcher(server.displayName(), "CLIPBOARD");
    const std::int64_t before = watcher.changeCount();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied meanwhile").exitCode, 0);
    ASSERT_TRUE(watcher.waitForCountAbove(before, soon()));
    EXPECT_FALSE(owner.publishUnlessTakenSince({{entry("UTF8_STRING", "restored")}}, pastedAgain.timestamp, soon()))
        << "another client took the selection since";
    EXPECT_EQ(server.runClient({"xclip", "-o", "-selection", "clipboard"}).output, "copied meanwhile");
}

TEST_F(X11SelectionTest, LargeDataTravelsInIncrementsBothWays)
{
    const std::string image = testing::randomBytes(10 * 1024 * 1024, 7);
    X11SelectionWatcher watcher(server.displayName(), "CLIPBOARD");
    const std::int64_t before = watcher.changeCount();
    X11SelectionReader reader(server.displayName(), "CLIPBOARD");

    // xclip takes the selection from a child it forks, possibly after the command returns.
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-t", "image/png", "-i"}, image).exitCode, 0);
    ASSERT_TRUE(watcher.waitForCountAbove(before, soon()));
    const X11Transfer received = reader.fetch("image/png", 16 * 1024 * 1024, soon());
    ASSERT_EQ(received.status, Status::received);
    EXPECT_TRUE(received.incremental);
    EXPECT_TRUE(text(received.data) == image);
    // A file list of a large folder stays held while it is read; slack would be held with it.
    EXPECT_EQ(received.data.capacity(), received.data.size());

    X11SelectionOwner owner(server.displayName(), "CLIPBOARD");
    owner.publish({{entry("image/png", image)}}, soon());
    const std::string served = server.runClient({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"}).output;
    EXPECT_EQ(served.size(), image.size());
    EXPECT_TRUE(served == image);
}

TEST_F(X11SelectionTest, AnIncrementalTransferOverTheLimitLeavesItsOwnerServing)
{
    // xclip serves nobody else while an incremental transfer of its is unfinished.
    const std::string image = testing::randomBytes(4 * 1024 * 1024, 9);
    X11SelectionWatcher watcher(server.displayName(), "CLIPBOARD");
    const std::int64_t before = watcher.changeCount();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-t", "image/png", "-i"}, image).exitCode, 0);
    ASSERT_TRUE(watcher.waitForCountAbove(before, soon()));

    X11SelectionReader reader(server.displayName(), "CLIPBOARD");
    for (const std::int64_t limit : {std::int64_t(1024), std::int64_t(2 * 1024 * 1024)}) {
        SCOPED_TRACE(limit);
        const X11Transfer capped = reader.fetch("image/png", limit, std::chrono::steady_clock::now() + 20s);
        EXPECT_EQ(capped.status, Status::oversized);
        EXPECT_TRUE(capped.data.empty());
    }
    const X11Transfer counted = reader.count("image/png", std::chrono::steady_clock::now() + 20s);
    ASSERT_EQ(counted.status, Status::received);
    EXPECT_EQ(counted.byteCount, static_cast<std::int64_t>(image.size()));
}

TEST_F(X11SelectionTest, DataOverTheLimitIsRefusedWithoutSpoilingTheNextTransfer)
{
    X11SelectionOwner owner(server.displayName(), "CLIPBOARD");
    owner.publish({{entry("image/png", testing::randomBytes(1024 * 1024, 7)), entry("UTF8_STRING", "small")}}, soon());
    X11SelectionReader reader(server.displayName(), "CLIPBOARD");

    EXPECT_EQ(reader.fetch("image/png", 1000, soon()).status, Status::oversized);
    EXPECT_EQ(reader.fetch("UTF8_STRING", 4, soon()).status, Status::oversized);
    EXPECT_EQ(reader.fetch("UTF8_STRING", 5, soon()).data, bytes("small"));
    EXPECT_EQ(reader.fetch("text/html", 1000, soon()).status, Status::refused);
}

TEST_F(X11SelectionTest, AnOwnerThatNeverAnswersTimesOutAndTheNextReadWorks)
{
    X11Connection silent(server.displayName());
    const xcb_window_t window = silent.createWindow(0);
    xcb_set_selection_owner(silent.raw(), window, silent.atom("CLIPBOARD"), XCB_CURRENT_TIME);
    silent.roundTrip();

    X11SelectionReader reader(server.displayName(), "CLIPBOARD");
    EXPECT_EQ(reader.targets(std::chrono::steady_clock::now() + 200ms).status, Status::timedOut);

    X11SelectionOwner owner(server.displayName(), "CLIPBOARD");
    owner.publish({{entry("UTF8_STRING", "answered")}}, soon());
    EXPECT_EQ(text(reader.fetch("UTF8_STRING", 100, soon()).data), "answered");
}

// The next event of one type on a connection, skipping others; null when none came in time.
X11Event nextEventOfType(X11Connection& connection, std::uint8_t type)
{
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (X11Event event = connection.nextEvent(deadline)) {
        if ((event->response_type & 0x7f) == type)
            return event;
    }
    return nullptr;
}

TEST_F(X11SelectionTest, AnotherOwnerEndsATransferItsFormerOwnerLeftUnfinished)
{
    enum class Stalls { beforeAnswering, afterStartingIncrements };
    for (const Stalls stalls : {Stalls::beforeAnswering, Stalls::afterStartingIncrements}) {
        SCOPED_TRACE(stalls == Stalls::beforeAnswering ? "before answering" : "after starting increments");
        X11Connection stalling(server.displayName());
        const xcb_window_t window = stalling.createWindow(0);
        xcb_set_selection_owner(stalling.raw(), window, stalling.atom("CLIPBOARD"), XCB_CURRENT_TIME);
        ASSERT_TRUE(stalling.roundTrip());

        X11SelectionReader reader(server.displayName(), "CLIPBOARD");
        // Only a replaced owner can end this transfer early: its deadline is far beyond the test's.
        auto transfer =
            std::async(std::launch::async, [&] { return reader.fetch("UTF8_STRING", 1 << 20, std::chrono::steady_clock::now() + 10min); });
        X11Event asked = nextEventOfType(stalling, XCB_SELECTION_REQUEST);
        ASSERT_TRUE(asked);
        if (stalls == Stalls::afterStartingIncrements) {
            const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(*asked);
            const std::uint32_t announcedSize = 1 << 19;
            const std::uint32_t watchChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(stalling.raw(), request.requestor, XCB_CW_EVENT_MASK, &watchChanges);
            xcb_change_property(stalling.raw(), XCB_PROP_MODE_REPLACE, request.requestor, request.property, stalling.atom("INCR"), 32, 1,
                                &announcedSize);
            stalling.answerSelectionRequest(request, request.property);
            // The reader deleting the announcement asks for the first chunk, which never comes.
            for (;;) {
                X11Event changed = nextEventOfType(stalling, XCB_PROPERTY_NOTIFY);
                ASSERT_TRUE(changed);
                if (reinterpret_cast<const xcb_property_notify_event_t&>(*changed).state == XCB_PROPERTY_DELETE)
                    break;
            }
        }

        X11SelectionOwner next(server.displayName(), "CLIPBOARD");
        next.publish({{entry("UTF8_STRING", "next copy")}}, soon());
        EXPECT_EQ(transfer.get().status, Status::ownerChanged);
        EXPECT_EQ(text(reader.fetch("UTF8_STRING", 100, soon()).data), "next copy")
            << "the change that ended the transfer does not end the next one";
    }
}

// An owner driven by hand: it takes the selection at a server time of its choosing and answers
// only when the test says, offering TARGETS and UTF8_STRING.
class HandOwner {
public:
    explicit HandOwner(const std::string& displayName)
        : connection_(displayName), window_(connection_.createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE))
    {
    }

    // Takes the selection at `time` (the server's time now when none) and returns the change
    // that announces it.
    X11SelectionChange take(std::optional<xcb_timestamp_t> time = std::nullopt)
    {
        const xcb_timestamp_t at =
            time ? *time : connection_.serverTime(window_, std::chrono::steady_clock::now() + 20s, [](const xcb_generic_event_t&) {});
        xcb_set_selection_owner(connection_.raw(), window_, connection_.atom("CLIPBOARD"), at);
        EXPECT_TRUE(connection_.roundTrip());
        return {window_, at};
    }

    // Takes the selection at a server time later than `earlier`, as an owner a moment later
    // does: the server's clock counts milliseconds, and two owners of one millisecond cannot be
    // told apart by their times.
    X11SelectionChange takeAfter(xcb_timestamp_t earlier)
    {
        xcb_timestamp_t at = earlier;
        while (at <= earlier)
            at = connection_.serverTime(window_, std::chrono::steady_clock::now() + 20s, [](const xcb_generic_event_t&) {});
        return take(at);
    }

    // The next `count` requests, unanswered; fewer when the rest did not come in time.
    std::vector<xcb_selection_request_event_t> requests(std::size_t count)
    {
        std::vector<xcb_selection_request_event_t> asked;
        while (asked.size() < count) {
            X11Event request = nextEventOfType(connection_, XCB_SELECTION_REQUEST);
            if (!request)
                break;
            asked.push_back(reinterpret_cast<const xcb_selection_request_event_t&>(*request));
        }
        return asked;
    }

    void answer(const xcb_selection_request_event_t& request, std::string_view text)
    {
        if (request.target == connection_.atom("TARGETS")) {
            const xcb_atom_t targets[] = {connection_.atom("TARGETS"), connection_.atom("UTF8_STRING")};
            xcb_change_property(connection_.raw(), XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32, 2,
                                targets);
        } else {
            xcb_change_property(connection_.raw(), XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target, 8,
                                static_cast<std::uint32_t>(text.size()), text.data());
        }
        connection_.answerSelectionRequest(request, request.property);
        EXPECT_TRUE(connection_.roundTrip());
    }

private:
    X11Connection connection_;
    xcb_window_t window_;
};

// An owner of a burst may lose the selection right after it answered: the targets and the text
// reach it in one round, carrying its own time, so what it answered before it was replaced is kept.
TEST_F(X11SelectionTest, TheTargetsAndTheTextReachTheAnnouncedOwnerInOneRound)
{
    X11SelectionReader reader(server.displayName(), "CLIPBOARD");
    HandOwner announced(server.displayName());
    const X11SelectionChange change = announced.take();
    auto round = roundOf(reader, change);
    const std::vector<xcb_selection_request_event_t> requests = announced.requests(2);
    ASSERT_EQ(requests.size(), 2u) << "the second request waited for the first answer";
    for (const xcb_selection_request_event_t& request : requests) {
        EXPECT_EQ(request.time, change.timestamp);
        announced.answer(request, "announced copy");
    }
    HandOwner(server.displayName()).take();

    const X11SelectionReader::TargetsAndData both = round.get();
    ASSERT_EQ(both.targets.status, Status::received);
    EXPECT_EQ(both.targets.names, (std::vector<std::string>{"TARGETS", "UTF8_STRING"}));
    ASSERT_EQ(both.data.status, Status::received);
    EXPECT_EQ(text(both.data.data), "announced copy");
}

// A request for an announced owner that reaches the owner after it (one that answers whatever it
// is asked, as xclip does) gets no answer that counts, whether that owner took the selection later
// or in the same millisecond; a reader bound to no owner takes its answer. The later owner was
// also asked ahead, in a round of its own, when the bound read heard of it.
TEST_F(X11SelectionTest, AnAnswerFromAnOwnerOtherThanTheAnnouncedOneIsRefused)
{
    for (const bool sameTime : {false, true}) {
        SCOPED_TRACE(sameTime ? "taken in the same millisecond" : "taken later");
        X11SelectionReader reader(server.displayName(), "CLIPBOARD");
        HandOwner announced(server.displayName());
        const X11SelectionChange change = announced.take();
        HandOwner next(server.displayName());
        next.take(sameTime ? std::optional(change.timestamp) : std::nullopt);

        auto round = roundOf(reader, change);
        for (const xcb_selection_request_event_t& request : next.requests(2))
            next.answer(request, "next copy");
        const X11SelectionReader::TargetsAndData both = round.get();
        EXPECT_EQ(both.targets.status, Status::ownerChanged);
        EXPECT_EQ(both.data.status, Status::ownerChanged);
        EXPECT_TRUE(both.data.data.empty());

        reader.answerOnlyFrom(std::nullopt);
        auto unbound = std::async(std::launch::async, [&] { return reader.fetch("UTF8_STRING", 1024, soon()); });
        for (const xcb_selection_request_event_t& request : next.requests(3))
            next.answer(request, "next copy");
        EXPECT_EQ(text(unbound.get().data), "next copy");
    }
}

// Owners of a burst answer late and are replaced before they do: the read bound to one waits for
// its answer after the next owner took over, and the next owner is asked its targets at once
// meanwhile; the read of its change takes up the answers without asking again.
TEST_F(X11SelectionTest, AReplacedOwnerStillAnswersAndTheNextOwnerIsAskedItsTargetsAtOnce)
{
    X11SelectionReader reader(server.displayName(), "CLIPBOARD");
    HandOwner first(server.displayName());
    const X11SelectionChange firstChange = first.take();
    auto firstRound = roundOf(reader, firstChange);
    const std::vector<xcb_selection_request_event_t> firstRequests = first.requests(2);
    ASSERT_EQ(firstRequests.size(), 2u);

    HandOwner second(server.displayName());
    const X11SelectionChange secondChange = second.takeAfter(firstChange.timestamp);
    // What the policy allows of the next owner is not known to the read (it may be a password
    // manager), so it is asked only for its targets; its text only by the thread that holds the
    // policy's answer for it.
    const std::vector<xcb_selection_request_event_t> listing = second.requests(1);
    ASSERT_EQ(listing.size(), 1u) << "the next owner was not asked while the first read waited";
    EXPECT_EQ(listing[0].target, X11Connection(server.displayName()).atom("TARGETS"));
    EXPECT_EQ(listing[0].time, secondChange.timestamp);
    second.answer(listing[0], "second copy");
    std::thread([&] { reader.askAhead(secondChange, "UTF8_STRING", 1024); }).join();
    const std::vector<xcb_selection_request_event_t> asked = second.requests(2);
    ASSERT_EQ(asked.size(), 2u);
    for (const xcb_selection_request_event_t& request : asked) {
        EXPECT_EQ(request.time, secondChange.timestamp);
        second.answer(request, "second copy");
    }
    for (const xcb_selection_request_event_t& request : firstRequests)
        first.answer(request, "first copy");
    const X11SelectionReader::TargetsAndData firstBoth = firstRound.get();
    ASSERT_EQ(firstBoth.data.status, Status::received);
    EXPECT_EQ(text(firstBoth.data.data), "first copy");

    reader.answerOnlyFrom(secondChange);
    const X11SelectionReader::TargetsAndData secondBoth = reader.targetsWith("UTF8_STRING", 1024, soon());
    EXPECT_EQ(secondBoth.targets.names, (std::vector<std::string>{"TARGETS", "UTF8_STRING"}));
    ASSERT_EQ(secondBoth.data.status, Status::received);
    EXPECT_EQ(text(secondBoth.data.data), "second copy");

    // The first owner, replaced before it is asked again, is not asked at all.
    reader.answerOnlyFrom(firstChange);
    EXPECT_EQ(reader.fetch("UTF8_STRING", 1024, soon()).status, Status::ownerChanged);
}

// The thread that hears of a change asks its owner while the reading thread still sleeps: an
// owner replaced right after it answered is read all the same, from the answers that waited. A change whose owner was already replaced when
// it was asked gets no answer that counts, though the later owner answers whatever it is asked (as xclip does).
TEST_F(X11SelectionTest, AnOwnerAskedOnNoticeIsReadAfterItWasReplacedAndNoLaterOwnerAnswersForIt)
{
    X11SelectionReader reader(server.displayName(), "CLIPBOARD");
    auto askFromAnotherThread = [&](const X11SelectionChange& change) {
        std::thread([&] { reader.askAhead(change, "UTF8_STRING", 1024); }).join();
    };

    HandOwner shortLived(server.displayName());
    const X11SelectionChange shortLivedChange = shortLived.take();
    askFromAnotherThread(shortLivedChange);
    const std::vector<xcb_selection_request_event_t> asked = shortLived.requests(2);
    ASSERT_EQ(asked.size(), 2u);
    for (const xcb_selection_request_event_t& request : asked) {
        EXPECT_EQ(request.time, shortLivedChange.timestamp);
        shortLived.answer(request, "short-lived copy");
    }
    HandOwner replacing(server.displayName());
    const X11SelectionChange replacingChange = replacing.takeAfter(shortLivedChange.timestamp);

    reader.answerOnlyFrom(shortLivedChange);
    const X11SelectionReader::TargetsAndData both = reader.targetsWith("UTF8_STRING", 1024, soon());
    EXPECT_EQ(both.targets.names, (std::vector<std::string>{"TARGETS", "UTF8_STRING"}));
    ASSERT_EQ(both.data.status, Status::received);
    EXPECT_EQ(text(both.data.data), "short-lived copy");

    // The replacing owner is replaced in turn before its change is asked of it.
    HandOwner later(server.displayName());
    later.takeAfter(replacingChange.timestamp);
    askFromAnotherThread(replacingChange);
    for (const xcb_selection_request_event_t& request : later.requests(2))
        later.answer(request, "later copy");
    reader.answerOnlyFrom(replacingChange);
    const X11SelectionReader::TargetsAndData refused = reader.targetsWith("UTF8_STRING", 1024, soon());
    EXPECT_EQ(refused.targets.status, Status::ownerChanged);
    EXPECT_EQ(refused.data.status, Status::ownerChanged);
    EXPECT_TRUE(refused.data.data.empty());
}

TEST_F(X11SelectionTest, AnEmptySelectionRefusesEveryTarget)
{
    X11SelectionReader reader(server.displayName(), "TAVLO_EMPTY");
    EXPECT_EQ(reader.targets(soon()).status, Status::refused);
}

} // namespace
} // namespace tavlo
