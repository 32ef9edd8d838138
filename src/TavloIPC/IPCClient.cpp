/*
 * Sends one framed request over a Unix socket and returns the decoded answer, trying the
 * configured paths in turn. Both public calls encode the frame and fix the deadline once, then
 * share the private exchange, which loops over the paths and leaves each connection to attempt.
 * The IPCExchange holds the descriptor of the current attempt, which lets a cancellation from
 * another thread reach blocking socket work.
 */
#include "TavloIPC/IPCClient.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloIPC/IPCError.h"
#include "TavloIPC/IPCExchange.h"
#include "TavloIPC/UnixSocket.h"

#include <memory>
#include <stop_token>

namespace tavlo {

IPCClient::IPCClient(std::vector<std::filesystem::path> sockets, uid_t expectedPeerUserID)
    : sockets_(std::move(sockets)), expectedPeerUserID_(expectedPeerUserID)
{
}

Task<IPCResponse> IPCClient::send(IPCRequest request, Duration timeout) const
{
    return sendOnPool(*this, std::move(request), timeout);
}

// Static, with the client taken by value, so the coroutine keeps its own copy and the task may
// outlive the client that send was called on.
Task<IPCResponse> IPCClient::sendOnPool(IPCClient client, IPCRequest request, Duration timeout)
{
    co_await checkCancellation();
    const std::vector<std::uint8_t> frame = UnixSocket::encodeFrame(request);
    // Set before moving to the pool, so time spent waiting for a free thread counts against the
    // timeout.
    const IPCDeadline deadline = IPCDeadline::after(timeout);
    auto state = std::make_shared<IPCExchange>();
    const std::stop_token token = co_await currentStopToken();
    // The callback shares ownership of the state and is registered before the hop to the pool, so
    // a stop during the wait is recorded too.
    std::stop_callback cancelOnStop(token, [state] { state->cancel(); });
    co_await ThreadPool::shared().schedule();
    IPCResponse response = client.exchange(frame, deadline, *state, {});
    co_return response;
}

IPCResponse IPCClient::exchange(const IPCRequest& request, Duration timeout, const UnixSocket::StreamSink& streamed) const
{
    const std::vector<std::uint8_t> frame = UnixSocket::encodeFrame(request);
    IPCExchange state;
    return exchange(frame, IPCDeadline::after(timeout), state, streamed);
}

IPCResponse IPCClient::exchange(std::span<const std::uint8_t> frame, IPCDeadline deadline, IPCExchange& state,
                                const UnixSocket::StreamSink& streamed) const
{
    // Also the result for an empty path list. With paths that are too long, without a server and
    // too long again, the second sets the error and the third leaves it alone.
    IPCError pending = IPCError::serverNotRunning();
    bool someHadNoServer = false;
    for (const std::filesystem::path& socket : sockets_) {
        try {
            return attempt(socket, frame, deadline, state, streamed);
        } catch (const IPCError& error) {
            // Checked first, because a cancelled attempt can surface as an ordinary IPCError,
            // which might otherwise move the loop on to the next path.
            if (state.isCancelled())
                throw CancellationError();
            if (error.errorCase() == IPCError::Case::serverNotRunning) {
                pending = error;
                someHadNoServer = true;
                continue;
            }
            if (error.errorCase() != IPCError::Case::socketPathTooLong)
                throw;
            // A path with no server says more about why nothing answered than one too long to try.
            if (!someHadNoServer)
                pending = error;
        }
    }
    throw pending;
}

IPCResponse IPCClient::attempt(const std::filesystem::path& socket, std::span<const std::uint8_t> frame, IPCDeadline deadline,
                               IPCExchange& state, const UnixSocket::StreamSink& streamed) const
{
    FileDescriptor descriptor = UnixSocket::open();
    if (!state.registerSocket(descriptor.get()))
        throw CancellationError();
    // From here the exchange owns the descriptor and closes it under its lock.
    const int registered = descriptor.release();
    // Gives the descriptor back on every way out, whether by return or by exception, before the
    // next path is tried.
    struct Release {
        IPCExchange& state;
        int descriptor;
        ~Release() { state.release(descriptor); }
    } release{state, registered};

    UnixSocket::connect(registered, socket, deadline);
    // Must stay ahead of the write, so that another user's server never receives the request.
    if (UnixSocket::peerUserID(registered) != expectedPeerUserID_)
        throw IPCError::peerNotSameUser();
    UnixSocket::writeAll(registered, frame, deadline);
    IPCResponse response = UnixSocket::decodeResponse(UnixSocket::readFrameBody(registered, deadline));
    auto* content = std::get_if<IPCResponse::Content>(&response.value);
    if (content == nullptr || !content->content.streamed)
        return response;
    // A copy, because the reset further down destroys the original while isText is still needed.
    const IPCClipContent::Streamed announced = *content->content.streamed;
    if (streamed) {
        UnixSocket::readStreamedBytes(registered, announced.byteCount, deadline, streamed);
        return response;
    }
    std::vector<std::uint8_t> bytes;
    UnixSocket::readStreamedBytes(registered, announced.byteCount, deadline,
                                  [&](std::span<const std::uint8_t> part) { bytes.insert(bytes.end(), part.begin(), part.end()); });
    content->content.streamed.reset();
    if (announced.isText)
        content->content.text = std::string(bytes.begin(), bytes.end());
    else if (content->content.dataType)
        content->content.data = std::move(bytes);
    return response;
}

} // namespace tavlo
