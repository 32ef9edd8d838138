// The client against a real listener: which path answers, which failure is reported, a server of
// another user, and a caller that cancels or runs out of time.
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
        listener_ = std::make_unique<IPCListener>(socket_, ::geteuid(), std::move(handler),
                                                  IPCListener::Options{.clock = &clock_, .executor = &executor_});
    }

    // Runs the client's call on a thread of its own while the test serves the request.
    IPCResponse sendServing(const IPCClient& client)
    {
        return testing::whileServing(executor_, [&] { return client.exchange(ping, Duration::seconds(60)); });
    }

    static IPCError failureOf(const IPCClient& client, Duration timeout = Duration::seconds(60))
    {
        try {
            client.exchange(ping, timeout);
        } catch (const IPCError& error) {
            return error;
        }
        ADD_FAILURE() << "the call succeeded";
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
    const fs::path tooLong = folder_ / std::string(120, 'l');
    EXPECT_EQ(failureOf(IPCClient({})), IPCError::serverNotRunning());
    EXPECT_EQ(failureOf(IPCClient({tooLong, missing})), IPCError::serverNotRunning());
    EXPECT_EQ(failureOf(IPCClient({missing, tooLong})), IPCError::serverNotRunning());
    EXPECT_EQ(failureOf(IPCClient({tooLong})), IPCError::socketPathTooLong(static_cast<std::int64_t>(tooLong.native().size())));

    startServer();
    EXPECT_EQ(sendServing(IPCClient({missing, socket_})), (IPCResponse{IPCResponse::Text{"ping"}}));
}

TEST_F(IPCClientTest, ErrorAnswersAreResultsNotFailures)
{
    startServer([](IPCRequest) -> Task<IPCResponse> { throw std::runtime_error("broken"); });
    const IPCResponse response = sendServing(IPCClient({socket_}));
    EXPECT_EQ(testing::errorCode(response), "automation.failed");
}

TEST_F(IPCClientTest, AServerOfAnotherUserIsToldNothing)
{
    startServer();
    EXPECT_EQ(failureOf(IPCClient({socket_}, ::geteuid() + 1)), IPCError::peerNotSameUser());
    EXPECT_TRUE(eventually([&] {
        auto messages = log_.messages("ipc");
        return std::find(messages.begin(), messages.end(),
                         "Dropped an IPC connection before a request arrived: connectionClosed") != messages.end();
    }));
    EXPECT_EQ(executor_.pendingCount(), 0u) << "no request reached the handler";
}

TEST_F(IPCClientTest, ACallEndsAtItsDeadline)
{
    startServer();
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
            syncWait(IPCClient({socket_}).send(ping, Duration::seconds(600)), stop.get_token());
        } catch (...) {
            error = std::current_exception();
        }
    });
    ASSERT_TRUE(eventually([&] { return executor_.pendingCount() == 1; })) << "the request reached the server";
    stop.request_stop();
    caller.join();
    EXPECT_THROW(std::rethrow_exception(error), CancellationError);

    // A caller cancelled before the call sends nothing.
    stop = std::stop_source();
    stop.request_stop();
    EXPECT_THROW(syncWait(IPCClient({socket_}).send(ping, Duration::seconds(60)), stop.get_token()), CancellationError);
}

} // namespace
} // namespace tavlo
