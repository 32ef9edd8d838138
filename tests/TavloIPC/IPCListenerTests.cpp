// A real listener fed raw byte streams: what a peer sees for every kind of request, early end,
// stall, crowd and hostile body, how the socket file is claimed and given back, and that no case
// leaves a descriptor behind. Deadlines run on a virtual clock and handlers on an executor the
// test drives, so no case waits for real time.
#include "TavloIPC/IPCListener.h"
#include "TavloIPC/IPCServer.h"
#include "TavloIPC/IPCTesting.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::eventually;
using testing::RawPeer;

// Reads the resident size of the test process, listener included, from the kernel's status file.
// The VmRSS line is in kilobytes, so a value of 2048 becomes 2,097,152 bytes; stoul skips the
// leading blanks and stops before the unit. If the line is not found the result is 0.
std::size_t residentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

// lstat looks at the path itself and does not follow a link. The mask keeps the permission, set-id
// and sticky bits and drops the file type, so a socket with mode 0600 yields exactly 0600.
unsigned modeOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// Answers as echo does, but throws for the text "throw" and answers more than a frame holds for
// the text "huge".
Task<IPCResponse> demanding(IPCRequest request)
{
    if (const auto* push = std::get_if<IPCRequest::Push>(&request.value)) {
        if (push->text == "throw")
            throw std::runtime_error("the handler broke");
        // The text alone is as long as a whole frame, so the encoded response around it must
        // exceed the limit.
        if (push->text == "huge")
            co_return IPCResponse{IPCResponse::Text{std::string(UnixSocket::maximumFrameBytes, 'h')}};
        // Four megabytes still fit into a frame but are more than a socket takes in while its peer
        // is not reading, which leaves the write unfinished.
        if (push->text == "large")
            co_return IPCResponse{IPCResponse::Text{std::string(4 * 1024 * 1024, 'l')}};
    }
    // Other requests are answered with the name of their case, such as "ping" or "pop", so a test
    // can tell which request an answer belongs to.
    co_return IPCResponse{IPCResponse::Text{std::string(request.caseName())}};
}

// Names whether it started on an executor's thread; for the text "elsewhere" it then moves to
// `elsewhere` before answering, as a handler does that reads the library.
Task<IPCResponse> namingWhereItStarted(IPCRequest request, Executor* elsewhere)
{
    // Taken before the co_await, because after it the coroutine continues on the other executor
    // and the answer would name the wrong place.
    const bool onExecutor = Executor::current() != nullptr;
    if (const auto* push = std::get_if<IPCRequest::Push>(&request.value); push && push->text == "elsewhere")
        co_await elsewhere->schedule();
    co_return IPCResponse{IPCResponse::Text{onExecutor ? "on an executor" : "on the loop"}};
}

// Tests hold the listener still at known points. They wait until a connection is admitted or a
// request is pending, then advance the clock or run the executor themselves. Moving the clock
// before the listener has got that far would make the outcome depend on timing.
class IPCListenerTest : public ::testing::Test {
protected:
    // The members are already built when this runs, so descriptors they hold count as part of the
    // baseline.
    void SetUp() override { descriptorsBefore_ = testing::openDescriptors(); }

    void TearDown() override
    {
        // Both the listener and its unfinished handler tasks can hold sockets, so the listener
        // goes and the tasks run to their end before descriptors are counted. Peers are locals of
        // the test body and are closed by then.
        listener_.reset();
        executor_.runUntilIdle();
        EXPECT_EQ(testing::openDescriptors(), descriptorsBefore_) << "a descriptor was left open";
    }

    // The listener gets bare pointers to the clock and the executor. Both are declared before
    // listener_, so they are destroyed after it.
    IPCListener::Options options() { return {.clock = &clock_, .executor = &executor_}; }

    IPCListener& start(IPCListener::Handler handler = demanding, uid_t peer = ::geteuid())
    {
        listener_ = std::make_unique<IPCListener>(socket_, peer, std::move(handler), options());
        return *listener_;
    }

    // Waits for exactly this many open connections, not at least this many. The listener works on
    // a loop of its own, so the count follows a peer's action with a delay.
    bool admitted(std::size_t count)
    {
        return eventually([&] { return listener_->activeConnections() == count; });
    }
    // Counts the tasks waiting on the executor. Since nothing runs there until the test says so,
    // the count equals the requests that were read whole and have not been handled yet.
    bool serving(std::size_t count)
    {
        return eventually([&] { return executor_.pendingCount() == count; });
    }
    // Looks for the whole message among everything logged so far in the test, so a line written by
    // an earlier step also satisfies it.
    bool logged(const std::string& message)
    {
        return eventually([&] {
            auto messages = log_.messages("ipc");
            return std::find(messages.begin(), messages.end(), message) != messages.end();
        });
    }

    testing::CapturedLog log_;
    testing::TemporaryDirectory folder_;
    fs::path socket_ = folder_ / "tavlo.sock";
    VirtualClock clock_;
    ManualExecutor executor_;
    std::unique_ptr<IPCListener> listener_;

private:
    std::set<int> descriptorsBefore_;
};

TEST_F(IPCListenerTest, AnswersOneRequestPerConnectionThroughAnOwnerOnlySocketFile)
{
    start();
    EXPECT_EQ(modeOf(socket_), 0600u);
    RawPeer peer(socket_);
    peer.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(1));
    executor_.runUntilIdle();
    EXPECT_EQ(peer.answer(), (IPCResponse{IPCResponse::Text{"ping"}}));
    // The connection is closed once its single request has been answered, and its slot is free
    // again.
    EXPECT_TRUE(admitted(0));
}

TEST_F(IPCListenerTest, WithoutAnExecutorRequestsStartOnTheLoopAndAreAnsweredFromWhereTheyEnd)
{
    // The options name no executor here. The handler uses executor_ only as the place to move to
    // when asked.
    listener_ = std::make_unique<IPCListener>(
        socket_, ::geteuid(), [this](IPCRequest request) { return namingWhereItStarted(std::move(request), &executor_); },
        IPCListener::Options{.clock = &clock_});
    RawPeer atOnce(socket_);
    atOnce.send(IPCRequest{IPCRequest::Ping{}});
    // Nothing drives the executor before this answer, so the handler must have run to its end on
    // the listener's own loop.
    EXPECT_EQ(atOnce.answer(), (IPCResponse{IPCResponse::Text{"on the loop"}})) << "a handler that never suspends is answered";

    RawPeer moving(socket_);
    moving.send(IPCRequest{IPCRequest::Push{"elsewhere"}});
    // The pending task is now the handler's second half, parked by its co_await. Running the
    // executor finishes it on the test's thread, and the answer must still reach the peer from
    // there.
    ASSERT_TRUE(serving(1));
    executor_.runUntilIdle();
    EXPECT_EQ(moving.answer(), (IPCResponse{IPCResponse::Text{"on the loop"}}));
    EXPECT_TRUE(admitted(0));
}

TEST_F(IPCListenerTest, HeadersDecideBetweenAnAnswerAWaitAndAClose)
{
    start();
    RawPeer empty(socket_);
    // A length of zero is a complete request with an empty body. It cannot be decoded, but the
    // peer gets an error answer and not just a closed connection.
    empty.send(testing::header(0));
    EXPECT_EQ(testing::errorCode(empty.answer()), "ipc.malformed_request");
    EXPECT_TRUE(logged("Received an IPC request that does not decode"));

    // The first length is one above the largest allowed body of 16,777,216 bytes. The second has
    // all 32 bits set and must be read as unsigned: the log line below shows 4294967295, not -1.
    for (std::uint32_t tooLarge : {16'777'217u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(tooLarge);
        RawPeer peer(socket_);
        peer.send(testing::header(tooLarge));
        EXPECT_EQ(peer.answer(), std::nullopt);
    }
    EXPECT_TRUE(logged("Dropped an IPC connection before a request arrived: messageTooLarge(bytes: 4294967295)"));

    // The largest body is waited for, until the request deadline.
    RawPeer largest(socket_);
    largest.send(testing::header(16'777'216));
    largest.send(std::vector<std::uint8_t>(1000, '{'));
    // The connection has to be admitted before the clock moves, or its deadline would start only
    // after the jump and never be reached.
    ASSERT_TRUE(admitted(1));
    EXPECT_FALSE(largest.isClosed());
    clock_.advance(Duration::seconds(5));
    EXPECT_EQ(largest.answer(), std::nullopt);
    EXPECT_TRUE(admitted(0));
}

TEST_F(IPCListenerTest, AnnouncedBodiesHoldMemoryOnlyAsTheirBytesArrive)
{
    start();
    const std::size_t before = residentBytes();
    std::vector<std::unique_ptr<RawPeer>> peers;
    // Each peer announces the largest body and sends one byte of it: 64 times 16 MiB is 1 GiB
    // announced and 64 bytes delivered. The limit below is a quarter of the announced amount,
    // which leaves room for ordinary growth of the process.
    for (int index = 0; index < 64; ++index) {
        peers.push_back(std::make_unique<RawPeer>(socket_));
        peers.back()->send(testing::header(16'777'216));
        peers.back()->send(std::vector<std::uint8_t>{'{'});
    }
    ASSERT_TRUE(admitted(64));
    // Reserved up front, the bodies would take a gigabyte.
    EXPECT_LT(residentBytes(), before + 256 * 1024 * 1024);
    clock_.advance(Duration::seconds(5));
    EXPECT_TRUE(admitted(0));
}

// Bodies that do arrive are held up to a bound in all: past it the largest body goes, the smaller
// ones read on, and a small request that arrives meanwhile is still answered.
TEST_F(IPCListenerTest, BodiesBeingReadHoldNoMoreThanTheirBound)
{
    // The bound of 100,000 bytes is low enough to be reached with little data. The small body
    // holds 1,000 bytes; the flood's 150,000 break the bound on their own.
    listener_ = std::make_unique<IPCListener>(
        socket_, ::geteuid(), demanding, IPCListener::Options{.clock = &clock_, .executor = &executor_, .maximumBufferedBytes = 100'000});
    RawPeer small(socket_);
    // Both peers announce the same length, so the one to be dropped can be told only by the bytes
    // that have arrived, not by the announced size.
    small.send(testing::header(16'777'216));
    small.send(std::vector<std::uint8_t>(1'000, ' '));
    ASSERT_TRUE(admitted(1));
    RawPeer flood(socket_);
    flood.send(testing::header(16'777'216));
    flood.send(std::vector<std::uint8_t>(150'000, ' '));
    EXPECT_EQ(flood.answer(), std::nullopt);
    EXPECT_TRUE(logged("Dropped an IPC connection before a request arrived: the requests being read hold too much memory"));
    EXPECT_FALSE(small.isClosed());

    RawPeer tool(socket_);
    tool.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(1));
    executor_.runUntilIdle();
    EXPECT_EQ(tool.answer(), (IPCResponse{IPCResponse::Text{"ping"}}));
    EXPECT_FALSE(small.isClosed());
    // The small body never gets complete, so its connection stays open until the peer closes it.
    small.close();
    EXPECT_TRUE(admitted(0));
}

TEST_F(IPCListenerTest, PeersThatLeaveEarlyOrStallAreDroppedWithoutAnAnswer)
{
    start();
    // The first case ends in the middle of the four-byte header. The second has a full header,
    // whose bytes 0, 0, 0, 20 announce 20 bytes with the highest byte first, and then only two
    // bytes of body.
    const std::vector<std::vector<std::uint8_t>> partials = {
        {0, 0},
        {0, 0, 0, 20, '{', '"'},
    };
    for (const auto& partial : partials) {
        RawPeer peer(socket_);
        peer.send(partial);
        // Without this wait the peer might be gone before the listener has taken it in, and the
        // count of zero below would prove nothing.
        ASSERT_TRUE(admitted(1));
        peer.close();
        EXPECT_TRUE(admitted(0));
    }
    EXPECT_TRUE(logged("Dropped an IPC connection before a request arrived: connectionClosed"));

    // A header must come within a second; the rest of the request within five.
    RawPeer silent(socket_);
    RawPeer halfHeader(socket_);
    halfHeader.send(std::vector<std::uint8_t>{0, 0});
    RawPeer stalledBody(socket_);
    stalledBody.send(std::vector<std::uint8_t>{0, 0, 0, 20, '{'});
    // All three are admitted before the clock first moves, so their deadlines count from the same
    // virtual moment.
    ASSERT_TRUE(admitted(3));
    clock_.advance(Duration::milliseconds(999));
    EXPECT_FALSE(silent.isClosed());
    // The clock now stands at 1000 ms. The silent peer and the one with half a header are dropped,
    // while the one with a full header is past that deadline and remains.
    clock_.advance(Duration::milliseconds(1));
    EXPECT_EQ(silent.answer(), std::nullopt);
    EXPECT_EQ(halfHeader.answer(), std::nullopt);
    EXPECT_TRUE(logged("Dropped an IPC connection before a request arrived: timedOut"));
    EXPECT_TRUE(admitted(1));
    // 1000 and 3999 make 4999 ms, one short of the limit for the whole request; the next step
    // reaches 5000.
    clock_.advance(Duration::milliseconds(3999));
    EXPECT_FALSE(stalledBody.isClosed());
    clock_.advance(Duration::milliseconds(1));
    EXPECT_EQ(stalledBody.answer(), std::nullopt);
    EXPECT_TRUE(admitted(0));
}

// A client that holds every slot with connections that send nothing, or only part of a request,
// must not shut out the tool: each newcomer takes the slot of the oldest idle connection, and
// connections that are being served are never the ones closed.
TEST_F(IPCListenerTest, ANewcomerTakesTheSlotOfTheOldestIdleConnection)
{
    start();
    std::vector<std::unique_ptr<RawPeer>> crowd;
    // Connections 0 to 31 send whole requests and stay pending, so they count as being served. The
    // next 32 are idle, with every second one having sent a header and no body, which fills all 64
    // slots.
    for (int index = 0; index < 32; ++index) {
        crowd.push_back(std::make_unique<RawPeer>(socket_));
        crowd.back()->send(IPCRequest{IPCRequest::Pop{}});
    }
    ASSERT_TRUE(serving(32));
    for (int index = 0; index < 32; ++index) {
        crowd.push_back(std::make_unique<RawPeer>(socket_));
        if (index % 2 == 1)
            crowd.back()->send(testing::header(16'777'216));
        // Waiting after each connection makes the order of admission equal to the index. The
        // expectations about the oldest idle one below rest on that.
        ASSERT_TRUE(admitted(crowd.size()));
    }
    std::vector<std::unique_ptr<RawPeer>> tools;
    // Each turn adds one served request, for 33, 34 and then 35 pending, and closes connections
    // 32, 33 and 34 in that order. Number 33 had sent a header, so an unfinished request does not
    // protect a connection.
    for (std::size_t turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        tools.push_back(std::make_unique<RawPeer>(socket_));
        tools.back()->send(IPCRequest{IPCRequest::Ping{}});
        ASSERT_TRUE(serving(33 + turn));
        EXPECT_EQ(crowd[32 + turn]->answer(), std::nullopt) << "the oldest idle one made room";
    }
    EXPECT_TRUE(logged("Closed the oldest idle IPC connection to admit a new one"));
    // Three newcomers cost three connections; the next oldest idle one is untouched.
    EXPECT_FALSE(crowd[35]->isClosed());
    executor_.runUntilIdle();
    for (const auto& tool : tools)
        EXPECT_EQ(tool->answer(), (IPCResponse{IPCResponse::Text{"ping"}}));
    // The first 32 were older than any idle connection and still kept their slots and got their
    // answers.
    for (std::size_t index = 0; index < 32; ++index)
        EXPECT_EQ(crowd[index]->answer(), (IPCResponse{IPCResponse::Text{"pop"}})) << index;
}

TEST_F(IPCListenerTest, SixtyFourConnectionsFillTheHouseUntilOneIsAnswered)
{
    start();
    std::vector<std::unique_ptr<RawPeer>> waiting;
    // All 64 connections have a request pending, so none is idle and none can be closed to make
    // room.
    for (int index = 0; index < 64; ++index) {
        waiting.push_back(std::make_unique<RawPeer>(socket_));
        waiting.back()->send(IPCRequest{IPCRequest::Pop{}});
    }
    ASSERT_TRUE(serving(64));

    RawPeer turnedAway(socket_);
    EXPECT_EQ(turnedAway.answer(), std::nullopt);
    EXPECT_TRUE(logged("Dropped an IPC connection: listener stopped or connection limit reached"));

    // Runs a single task, the one queued first, which must be the first peer's.
    ASSERT_TRUE(executor_.runOne());
    EXPECT_EQ(waiting.front()->answer(), (IPCResponse{IPCResponse::Text{"pop"}}));
    // The freed slot has to be counted before the next peer connects, or that peer could be turned
    // away as well.
    ASSERT_TRUE(admitted(63));
    RawPeer next(socket_);
    next.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(64));
    executor_.runUntilIdle();
    EXPECT_EQ(next.answer(), (IPCResponse{IPCResponse::Text{"ping"}}));
    for (std::size_t index = 1; index < waiting.size(); ++index)
        EXPECT_EQ(waiting[index]->answer(), (IPCResponse{IPCResponse::Text{"pop"}}));
    EXPECT_TRUE(admitted(0));
}

TEST_F(IPCListenerTest, AnswersAreWrittenAfterSlowHandlersAndDroppedForPeersThatLeft)
{
    start();
    // The response deadline starts when the handler returns, however long it took.
    RawPeer patient(socket_);
    patient.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(1));
    // Thirty seconds are far beyond the five allowed for a request, but this one has been read
    // whole, so that deadline no longer applies to it.
    clock_.advance(Duration::seconds(30));
    executor_.runUntilIdle();
    EXPECT_EQ(patient.answer(), (IPCResponse{IPCResponse::Text{"ping"}}));

    // A peer gone before its answer costs a log line, not a signal.
    RawPeer leaving(socket_);
    leaving.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(1));
    // The peer leaves while its request is still pending, so the handler runs to its end and only
    // then finds nobody to write to.
    leaving.close();
    executor_.runUntilIdle();
    EXPECT_TRUE(logged("Could not deliver an IPC response: connectionClosed"));

    // A peer that stops reading is closed when the response deadline passes.
    RawPeer stuck(socket_);
    stuck.send(IPCRequest{IPCRequest::Push{"large"}});
    ASSERT_TRUE(serving(1));
    executor_.runUntilIdle();
    // Once bytes can be read the write has begun and its deadline is running. The peer
    // deliberately never reads them, so the rest of the four megabytes stays stuck until the clock
    // moves.
    ASSERT_TRUE(eventually([&] { return stuck.isReadable(); })) << "the answer is being written";
    clock_.advance(Duration::seconds(5));
    EXPECT_TRUE(logged("Could not deliver an IPC response: timedOut"));
    EXPECT_TRUE(admitted(0));
}

TEST_F(IPCListenerTest, HandlersThatThrowOrAnswerTooMuchGetTheirErrorAnswers)
{
    start();
    const std::pair<const char*, const char*> cases[] = {
        {"throw", "automation.failed"},
        {"huge", "ipc.response_too_large"},
    };
    for (const auto& [text, code] : cases) {
        SCOPED_TRACE(text);
        RawPeer peer(socket_);
        peer.send(IPCRequest{IPCRequest::Push{text}});
        ASSERT_TRUE(serving(1));
        executor_.runUntilIdle();
        const std::optional<IPCResponse> answer = peer.answer();
        EXPECT_EQ(testing::errorCode(answer), code);
        // An error answer ends the connection just as an ordinary one does.
        EXPECT_TRUE(admitted(0));
    }
}

TEST_F(IPCListenerTest, HostileBodiesGetTheMalformedAnswerAndNothingElse)
{
    start();
    // The fixed seed makes the generator give the same bodies on every run, and the trace prints
    // the body of a failing round.
    std::mt19937 generator(77);
    const std::string seeds[] = {R"({"paste":{"index":2,"transforms":["a"]}})", R"({"history":{"_0":{"limit":5,"text":"x"}}})",
                                 R"({"delete":{"clips":[{"uuid":"A0000000-0000-0000-0000-000000000001"}]}})"};
    for (int round = 0; round < 150; ++round) {
        std::string body = seeds[round % 3];
        // The remainder picks both the text and the number of replaced bytes: round 0 changes one
        // byte of the first text, round 1 two of the second, round 2 three of the third. Over 150
        // rounds each text is used 50 times.
        for (int flips = 1 + round % 3; flips > 0; --flips)
            body[generator() % body.size()] = static_cast<char>(generator());
        SCOPED_TRACE(body);
        RawPeer peer(socket_);
        peer.send(testing::frameOfText(body));
        // A changed body may still decode, and then its handler needs the executor to run. The
        // test does not know which it will be, so it drives the executor while it waits.
        const std::optional<IPCResponse> answer = testing::whileServing(executor_, [&] { return peer.answer(); });
        ASSERT_TRUE(answer.has_value()) << "closed without an answer";
        // Both outcomes are accepted: the malformed error for a body that no longer decodes, or
        // the handler's text for one that does. Any other error code, or a connection closed
        // without an answer, fails the test.
        if (std::holds_alternative<IPCResponse::Error>(answer->value))
            EXPECT_EQ(testing::errorCode(answer), "ipc.malformed_request");
        else
            EXPECT_TRUE(std::holds_alternative<IPCResponse::Text>(answer->value));
    }
}

TEST_F(IPCListenerTest, AnotherUserIsRefusedWithoutAWord)
{
    // The listener is told to serve only the user id one above the test's own, which turns the
    // test itself into the foreign user.
    const uid_t someoneElse = ::geteuid() + 1;
    start(demanding, someoneElse);
    RawPeer peer(socket_);
    peer.send(IPCRequest{IPCRequest::Ping{}});
    EXPECT_EQ(peer.answer(), std::nullopt);
    EXPECT_TRUE(logged("Refused an IPC connection from another user (uid " + std::to_string(::geteuid()) + ")"));
    EXPECT_EQ(executor_.pendingCount(), 0u);
}

TEST_F(IPCListenerTest, StartingReplacesOnlyADeadSocketAndStoppingRemovesOnlyItsOwn)
{
    // A socket file left by a crashed run is replaced.
    {
        // The socket is bound but never listens. Closing its descriptor at the end of the block
        // leaves the file on disk with nobody behind it.
        FileDescriptor leftover = UnixSocket::open();
        ASSERT_EQ(UnixSocket::bind(socket_, leftover.get()), 0);
    }
    start();

    // A live server keeps its socket.
    const auto liveIdentity = UnixSocket::identity(socket_);
    try {
        IPCListener second(socket_, ::geteuid(), demanding, options());
        ADD_FAILURE() << "a second listener started";
    } catch (const IPCError& error) {
        EXPECT_EQ(error, IPCError::addressInUse());
    }
    EXPECT_EQ(UnixSocket::identity(socket_), liveIdentity);
    RawPeer stillServed(socket_);
    stillServed.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(1));
    executor_.runUntilIdle();
    EXPECT_EQ(stillServed.answer(), (IPCResponse{IPCResponse::Text{"ping"}}));

    // Stopping leaves alone a socket file another server has put in its place since.
    fs::remove(socket_);
    {
        IPCListener replacement(socket_, ::geteuid(), demanding, options());
        listener_->stop();
        // A second stop must do nothing, and above all must not remove the file that now belongs
        // to the replacement.
        listener_->stop();
        EXPECT_TRUE(fs::exists(socket_));
        RawPeer refused(socket_);
        refused.close();
    }
    // The replacement was destroyed at the end of the block and took its own file with it.
    EXPECT_FALSE(fs::exists(socket_));

    // What is not a socket stays where it is.
    std::ofstream(socket_) << "notes";
    fs::create_directory(folder_ / "folder.sock");
    for (const fs::path& occupied : {socket_, folder_ / "folder.sock"}) {
        SCOPED_TRACE(occupied.string());
        try {
            IPCListener blocked(occupied, ::geteuid(), demanding, options());
            ADD_FAILURE() << "started";
        } catch (const IPCError& error) {
            EXPECT_EQ(error, IPCError::pathOccupied());
        }
        EXPECT_TRUE(fs::exists(occupied));
    }
    // The path is too long for a socket address, so construction throws before there is a listener
    // to stop.
    EXPECT_THROW(IPCListener(folder_ / std::string(120, 'x'), ::geteuid(), demanding, options()), IPCError);
}

TEST_F(IPCListenerTest, AStoppedListenerTurnsNewcomersAwayAndFinishesTheAdmitted)
{
    start();
    RawPeer admittedPeer(socket_);
    admittedPeer.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(1));
    // Stopping removes the socket file at once but leaves the pending request alone. Contrast this
    // with destroying the listener, tested next, where the waiting peer gets no answer.
    listener_->stop();
    EXPECT_FALSE(fs::exists(socket_));
    executor_.runUntilIdle();
    EXPECT_EQ(admittedPeer.answer(), (IPCResponse{IPCResponse::Text{"ping"}}));
}

// The handler's task holds the connection's socket until it has answered; a listener that goes
// meanwhile must still end the connection at once, and the late answer must not reach the peer.
TEST_F(IPCListenerTest, ADestroyedListenerEndsTheConnectionsBeingServedAndDropsTheirAnswers)
{
    start();
    RawPeer waiting(socket_);
    waiting.send(IPCRequest{IPCRequest::Ping{}});
    ASSERT_TRUE(serving(1));
    listener_.reset();
    // The handler has not run yet at this point, so the close comes from the listener's
    // destruction and not from a finished task.
    EXPECT_TRUE(waiting.isClosed());
    // The task outlives the listener and must be able to finish without it.
    executor_.runUntilIdle();
    EXPECT_EQ(waiting.answer(), std::nullopt);
}

TEST(IPCServer, StartsOneListenerAndCanStartAgainAfterStoppingOrFailing)
{
    testing::TemporaryDirectory folder;
    VirtualClock clock;
    ManualExecutor executor;
    const fs::path socket = folder / "tavlo.sock";
    IPCServer server(socket, demanding, ::geteuid(), {.clock = &clock, .executor = &executor});
    EXPECT_FALSE(server.isRunning());
    server.start();
    const auto identity = UnixSocket::identity(socket);
    // Starting a running server is a no-op: a new listener would have left a socket file with
    // another identity.
    server.start();
    EXPECT_EQ(UnixSocket::identity(socket), identity) << "the second start kept the first listener";
    server.stop();
    EXPECT_FALSE(fs::exists(socket));

    std::ofstream(socket) << "in the way";
    EXPECT_THROW(server.start(), IPCError);
    // The failed start leaves no half-started state behind, so the same server can start once the
    // file in the way is gone.
    EXPECT_FALSE(server.isRunning());
    fs::remove(socket);
    server.start();
    EXPECT_TRUE(server.isRunning());
}

// The second path is for a first one whose folder cannot take a socket; a live server or a foreign
// file at the first path is no reason to listen elsewhere.
TEST(IPCServer, ListensAtTheFallbackOnlyWhenTheFirstPathCannotBeMade)
{
    testing::TemporaryDirectory folder;
    const fs::path fallback = folder / "run" / "com.pemtar.Tavlo.sock";
    // Only the fallback's folder is created. The folder "gone" never exists, so no socket can be
    // made at the first path.
    fs::create_directories(fallback.parent_path());
    const fs::path unmakeable = folder / "gone" / "tavlo.sock";
    {
        IPCServer server(unmakeable, fallback, demanding);
        server.start();
        // After the start the server reports the path it really listens at, not the one it was
        // given first.
        EXPECT_EQ(server.socket(), fallback);
        EXPECT_EQ(fs::status(fallback).type(), fs::file_type::socket);
        server.stop();
        EXPECT_FALSE(fs::exists(fallback));
    }

    const fs::path occupied = folder / "occupied.sock";
    std::ofstream(occupied) << "in the way";
    const fs::path live = folder / "live.sock";
    IPCServer first(live, demanding);
    first.start();
    // The two failures are a plain file in the way and a server that is still running at the path.
    // Each must reach the caller unchanged.
    for (const auto& [socket, failure] :
         {std::pair{occupied, IPCError::Case::pathOccupied}, std::pair{live, IPCError::Case::addressInUse}}) {
        SCOPED_TRACE(socket.filename().string());
        IPCServer server(socket, fallback, demanding);
        try {
            server.start();
            ADD_FAILURE() << "started";
        } catch (const IPCError& error) {
            EXPECT_EQ(error.errorCase(), failure);
        }
        // The fallback's folder exists, so a socket could have been made there; its absence shows
        // that the second path was not used.
        EXPECT_FALSE(fs::exists(fallback));
    }
}

} // namespace
} // namespace tavlo
