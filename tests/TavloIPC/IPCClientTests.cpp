// The client against a real listener: which path answers, which failure is reported, a server of
// another user, a caller that cancels or runs out of time, and contents that stream.
#include "TavloIPC/IPCClient.h"
#include "TavloIPC/IPCListener.h"
#include "TavloIPC/IPCTesting.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <exception>
#include <stop_token>
#include <thread>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::eventually;

const IPCRequest ping{IPCRequest::Ping{}};

// The content is taken by value, so the coroutine owns it while the task waits on the executor; a
// reference could outlive the caller's copy.
Task<IPCResponse> answerWith(IPCClipContent content)
{
    co_return IPCResponse{IPCResponse::Content{std::move(content)}};
}

// The listener is real, but its handlers run on an executor that moves only when the test drives
// it. A request therefore stays pending until a test runs it, which is how the tests below hold a
// call open.
class IPCClientTest : public ::testing::Test {
protected:
    // Requests the test left unanswered are served to their end, into a closed connection.
    void TearDown() override
    {
        listener_.reset();
        executor_.runUntilIdle();
    }

    void startServer(IPCListener::Handler handler = testing::echo)
    {
        // The new listener is built before the assignment destroys the old one, and both would
        // claim the same path. A test that starts a second server must reset listener_ first.
        listener_ = std::make_unique<IPCListener>(socket_, ::geteuid(), std::move(handler),
                                                  IPCListener::Options{.clock = &clock_, .executor = &executor_});
    }

    // Runs the client's call on a thread of its own while the test serves the request.
    IPCResponse sendServing(const IPCClient& client)
    {
        // The exchange blocks until an answer comes, and the answer comes only when the executor
        // runs. Calling it directly on the test's thread would wait out the full 60 seconds.
        return testing::whileServing(executor_, [&] { return client.exchange(ping, Duration::seconds(60)); });
    }

    // Makes the call on the test's own thread without driving the executor, so it suits only calls
    // that end without a handler's answer. Exceptions other than IPCError pass through to the
    // test.
    static IPCError failureOf(const IPCClient& client, Duration timeout = Duration::seconds(60))
    {
        try {
            client.exchange(ping, timeout);
        } catch (const IPCError& error) {
            return error;
        }
        ADD_FAILURE() << "the call succeeded";
        // Reached only after the failure above is recorded; the value just gives the function
        // something to return.
        return IPCError::malformedMessage();
    }

    testing::CapturedLog log_;
    testing::TemporaryDirectory folder_;
    fs::path socket_ = folder_ / "tavlo.sock";
    VirtualClock clock_;
    ManualExecutor executor_;
    std::unique_ptr<IPCListener> listener_;
};

TEST_F(IPCClientTest, PathsWithoutAServerAreSkippedAndTheReasonIsTheMostTelling)
{
    const fs::path missing = folder_ / "missing.sock";
    // The 120 characters of the name alone exceed what a Unix socket address holds on Linux (108
    // bytes), however short the temporary folder's path is.
    const fs::path tooLong = folder_ / std::string(120, 'l');
    // An empty list of paths, and a list with a missing socket in either position, all report that
    // no server runs. The length error surfaces only when the overlong path is the sole one, and
    // it carries the size of the whole path, folder included.
    EXPECT_EQ(failureOf(IPCClient({})), IPCError::serverNotRunning());
    EXPECT_EQ(failureOf(IPCClient({tooLong, missing})), IPCError::serverNotRunning());
    EXPECT_EQ(failureOf(IPCClient({missing, tooLong})), IPCError::serverNotRunning());
    EXPECT_EQ(failureOf(IPCClient({tooLong})), IPCError::socketPathTooLong(static_cast<std::int64_t>(tooLong.native().size())));

    startServer();
    EXPECT_EQ(sendServing(IPCClient({missing, socket_})), (IPCResponse{IPCResponse::Text{"ping"}}));
}

TEST_F(IPCClientTest, ErrorAnswersAreResultsNotFailures)
{
    // With no co_return in its body this lambda is an ordinary function, so it throws while the
    // handler is being called, before any task exists. The client still gets an answer, and
    // exchange returns it instead of throwing.
    startServer([](IPCRequest) -> Task<IPCResponse> { throw std::runtime_error("broken"); });
    const IPCResponse response = sendServing(IPCClient({socket_}));
    EXPECT_EQ(testing::errorCode(response), "automation.failed");
}

TEST_F(IPCClientTest, AServerOfAnotherUserIsToldNothing)
{
    startServer();
    // The client expects a server with a user id one above the test's own, so the listener, which
    // runs as the test's user, looks like a stranger to it.
    EXPECT_EQ(failureOf(IPCClient({socket_}, ::geteuid() + 1)), IPCError::peerNotSameUser());
    // The server notices the closed connection on its own time, so the log is polled. Only once
    // this line has appeared does an empty executor prove that no request was passed on.
    EXPECT_TRUE(eventually([&] {
        auto messages = log_.messages("ipc");
        return std::find(messages.begin(), messages.end(), "Dropped an IPC connection before a request arrived: connectionClosed")
            != messages.end();
    }));
    EXPECT_EQ(executor_.pendingCount(), 0u) << "no request reached the handler";
}

TEST_F(IPCClientTest, ACallEndsAtItsDeadline)
{
    startServer();
    // With no time at all the call must end by its deadline even though a server is listening.
    EXPECT_EQ(failureOf(IPCClient({socket_}), Duration::zero()), IPCError::timedOut());
    // The server takes the request but never answers it.
    EXPECT_EQ(failureOf(IPCClient({socket_}), Duration::milliseconds(50)), IPCError::timedOut());
}

TEST_F(IPCClientTest, CancellingTheCallerEndsAWaitingCallPromptly)
{
    startServer();
    std::stop_source stop;
    std::exception_ptr error;
    std::thread caller([&] {
        try {
            // The timeout of 600 seconds is far longer than the test should take, so that the call
            // ends by the cancellation and not by its deadline.
            syncWait(IPCClient({socket_}).send(ping, Duration::seconds(600)), stop.get_token());
        } catch (...) {
            error = std::current_exception();
        }
    });
    // Waiting for the pending request makes sure the cancellation hits a call that is already
    // waiting for its answer, which is a different path from the one tested at the end.
    ASSERT_TRUE(eventually([&] { return executor_.pendingCount() == 1; })) << "the request reached the server";
    stop.request_stop();
    caller.join();
    // The exception is read only after join, so the two threads never touch it at the same time.
    EXPECT_THROW(std::rethrow_exception(error), CancellationError);

    // A caller cancelled before the call sends nothing.
    stop = std::stop_source();
    stop.request_stop();
    EXPECT_THROW(syncWait(IPCClient({socket_}).send(ping, Duration::seconds(60)), stop.get_token()), CancellationError);
}

TEST_F(IPCClientTest, AStreamedContentOfAnySizeArrivesWholeInPiecesNoLargerThanAFrame)
{
    const IPCRequest asked{IPCRequest::Content{.clip = ClipID(UUID()), .streams = true}};
    // Five bytes more than a frame holds, so the content needs at least two pieces.
    const std::string overAFrame(UnixSocket::maximumFrameBytes + 5, 's');
    // The cases are a text over one frame, bytes with a zero and a 137 that are not valid UTF-8
    // text, and an empty text, which must still be announced as a text of zero bytes.
    const IPCClipContent cases[] = {
        {.types = {"public.utf8-plain-text"}, .text = overAFrame},
        {.types = {"public.png"}, .data = std::vector<std::uint8_t>{0, 137, 255}, .dataType = "public.png"},
        {.types = {"public.utf8-plain-text"}, .text = ""},
    };
    for (const IPCClipContent& stored : cases) {
        SCOPED_TRACE(stored.types.front());
        // The old listener has to give up the path before the next one can bind it.
        listener_.reset();
        startServer([stored](IPCRequest) { return answerWith(stored); });
        const IPCClient client({socket_});
        std::string arrived;
        std::size_t largestPiece = 0;
        const IPCResponse streamed = testing::whileServing(executor_, [&] {
            return client.exchange(asked, Duration::seconds(60), [&](std::span<const std::uint8_t> piece) {
                arrived.append(piece.begin(), piece.end());
                largestPiece = std::max(largestPiece, piece.size());
            });
        });
        // Each case sets either text or data. The test is whether the optional holds a value, so
        // the empty text takes the first branch and data is not dereferenced.
        const std::string expected = stored.text ? *stored.text : std::string(stored.data->begin(), stored.data->end());
        EXPECT_EQ(arrived, expected);
        EXPECT_LE(largestPiece, std::size_t{UnixSocket::maximumFrameBytes});
        const IPCClipContent& announced = std::get<IPCResponse::Content>(streamed.value).content;
        // The announcement carries the total size and whether the content is text: the PNG case
        // gives 3 and false, the empty text 0 and true. The content itself must not be repeated in
        // the response.
        EXPECT_EQ(announced.streamed, (IPCClipContent::Streamed{static_cast<std::int64_t>(expected.size()), stored.text.has_value()}));
        EXPECT_FALSE(announced.text || announced.data);
        // Without a sink the bytes take the place of the announcement.
        EXPECT_EQ(testing::whileServing(executor_, [&] { return client.exchange(asked, Duration::seconds(60)); }),
                  (IPCResponse{IPCResponse::Content{stored}}));
    }
    // Asked for inside the answer, the text over a frame is too large to send.
    listener_.reset();
    startServer([stored = cases[0]](IPCRequest) { return answerWith(stored); });
    // Unlike the request above, this one leaves streams unset, so the text has to fit into a
    // single answer frame.
    const IPCRequest inside{IPCRequest::Content{.clip = ClipID(UUID())}};
    EXPECT_EQ(
        testing::errorCode(testing::whileServing(executor_, [&] { return IPCClient({socket_}).exchange(inside, Duration::seconds(60)); })),
        "ipc.response_too_large");
}

} // namespace
} // namespace tavlo
