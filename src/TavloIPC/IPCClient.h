// The calling end of the command-line channel, for the command-line tool: sends one request to
// the running application and waits for its one answer.
//
// The client tries its socket paths in order and moves on only when a path has no server or is too
// long for a socket address; any other failure ends the call. It talks only to a server running as
// `expectedPeerUserID` and sends nothing to another. One deadline covers the whole call, every path
// together. An error answer of the server is a normal result, not a thrown error. A client holds no
// state between calls and may be reused.
//
// A content answer that streams (IPCRequest::Content::streams) is read to its end within the same
// deadline: its bytes go to the caller's sink as they arrive, or, without a sink, into the
// answer's text or data in place of its `streamed`.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloIPC/IPCDeadline.h"
#include "TavloIPC/IPCRequest.h"
#include "TavloIPC/IPCResponse.h"
#include "TavloIPC/UnixSocket.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tavlo {

class IPCExchange;

class IPCClient {
public:
    explicit IPCClient(std::vector<std::filesystem::path> sockets, uid_t expectedPeerUserID = ::geteuid());

    const std::vector<std::filesystem::path>& sockets() const { return sockets_; }

    // The answer, or IPCError: serverNotRunning (no path has a server, or there is no path),
    // socketPathTooLong (every path tried was too long and none had no server), peerNotSameUser,
    // timedOut, connectionClosed (the server refused the connection, was full, dropped the
    // request or went away), malformedMessage, messageTooLarge or system. The blocking work runs
    // on the shared thread pool; cancelling the calling task ends a call under way promptly with
    // CancellationError.
    Task<IPCResponse> send(IPCRequest request, Duration timeout) const;

    // The same call on the calling thread, without cancellation; the bytes of a streamed content
    // go to `streamed` when it is given.
    IPCResponse exchange(const IPCRequest& request, Duration timeout, const UnixSocket::StreamSink& streamed = {}) const;

private:
    static Task<IPCResponse> sendOnPool(IPCClient client, IPCRequest request, Duration timeout);
    IPCResponse exchange(std::span<const std::uint8_t> frame, IPCDeadline deadline, IPCExchange& state,
                         const UnixSocket::StreamSink& streamed) const;
    IPCResponse attempt(const std::filesystem::path& socket, std::span<const std::uint8_t> frame, IPCDeadline deadline, IPCExchange& state,
                        const UnixSocket::StreamSink& streamed) const;

    std::vector<std::filesystem::path> sockets_;
    uid_t expectedPeerUserID_;
};

} // namespace tavlo
