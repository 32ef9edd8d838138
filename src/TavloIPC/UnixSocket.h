// The blocking socket calls and the frame format of the command-line channel, for the client and
// for the server's probe of a stale socket file. The server's own connections are driven by
// IPCListener's event loop and share only the frame rules from here.
//
// A frame is a 4-byte big-endian body length (1 to 16 MiB) followed by the body, one JSON document
// (IPCRequest from client to server, IPCResponse back); one frame goes each way per connection.
// The one exception is an answer whose content streams (IPCRequest::Content::streams): the clip's
// text or bytes follow the answer's frame in frames of the same header whose bodies are raw bytes,
// as many as the answer announces in IPCClipContent::streamed, so that a content of any size is
// sent without a body over the limit and the tool can write it out as it arrives.
//
// Linux facts behind the calls: sockets are made with SOCK_CLOEXEC | SOCK_NONBLOCK; there is no
// SO_NOSIGPIPE, so every send passes MSG_NOSIGNAL and a vanished peer gives EPIPE, not a signal;
// the peer's user is read with SO_PEERCRED; an address has no sun_len, and its length covers the
// path and its terminating zero. The 103-byte limit of a socket path is kept, so a path that works
// here works wherever the tool is built.
//
// Every failure is thrown as IPCError; a descriptor is left open for its owner to close. Each call
// blocks at most until its deadline, in poll().
#pragma once

#include "Platform/Files/FileDescriptor.h"
#include "TavloIPC/IPCDeadline.h"
#include "TavloIPC/IPCError.h"
#include "TavloIPC/IPCRequest.h"
#include "TavloIPC/IPCResponse.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

struct sockaddr;

namespace tavlo {

struct UnixSocket {
    static constexpr std::uint32_t maximumFrameBytes = 16'777'216;
    // Reads of a body take at most this much at a time, so the buffer follows the bytes that came.
    static constexpr std::size_t readChunkBytes = 64 * 1024;

    // Whether the error of a send or receive means the peer has closed its end.
    static bool meansClosed(int error);

    // The device and inode of a socket file, so that a server removes the file it made and no
    // other.
    struct FileIdentity {
        dev_t device;
        ino_t inode;
        bool operator==(const FileIdentity&) const = default;
    };

    // Header and body. malformedMessage when the value has no JSON form; messageTooLarge with the
    // body's length when the body is over the limit.
    static std::vector<std::uint8_t> encodeFrame(const IPCRequest& request);
    static std::vector<std::uint8_t> encodeFrame(const IPCResponse& response);
    // The frames of an answer: its frame alone, or, with `streamsContent` and a content answer, the
    // answer with the content's text or bytes taken out and announced in `streamed`, followed by
    // them in raw frames of at most maximumFrameBytes each (none for an empty content).
    static std::vector<std::uint8_t> encodeFrames(IPCResponse response, bool streamsContent);
    // The body length a header announces: malformedMessage for 0, messageTooLarge over the limit.
    static std::uint32_t frameLength(std::span<const std::uint8_t, 4> header);
    // A body read as its document; malformedMessage when it is not one.
    static IPCRequest decodeRequest(std::span<const std::uint8_t> body);
    static IPCResponse decodeResponse(std::span<const std::uint8_t> body);

    // A new stream socket, close-on-exec and non-blocking.
    static FileDescriptor open();
    // Calls `call` with the address of the path: socketPathTooLong over 103 bytes; system
    // "sockaddr_un" EINVAL for an empty path or one holding a zero byte. Returns what `call` does.
    static int withAddress(const std::filesystem::path& path, int descriptor,
                           const std::function<int(int, const sockaddr*, unsigned)>& call);
    // bind(2) through withAddress: 0, or -1 with errno set.
    static int bind(const std::filesystem::path& path, int descriptor);
    // Connects a non-blocking socket: serverNotRunning when nothing listens there (no file, not a
    // socket, refused), timedOut, or system "connect".
    static void connect(int descriptor, const std::filesystem::path& path, IPCDeadline deadline);
    // Waits for POLLIN or POLLOUT: timedOut without polling once the deadline has passed.
    static void waitUntilReady(int descriptor, short events, IPCDeadline deadline);
    // The effective user of the process at the other end.
    static uid_t peerUserID(int descriptor);
    static void writeAll(int descriptor, std::span<const std::uint8_t> bytes, IPCDeadline deadline);
    // Sends as much of `bytes` as the socket takes now, without waiting, and says how much that
    // was: all of it, or less when the socket is full. connectionClosed when the peer has gone,
    // system "write" for any other failure.
    static std::size_t sendWhatFits(int descriptor, std::span<const std::uint8_t> bytes);
    // Exactly `count` bytes; the buffer grows as they arrive, so a peer that announces much and
    // sends little costs little. connectionClosed at an early end of the stream.
    static std::vector<std::uint8_t> readExactly(int descriptor, std::size_t count, IPCDeadline deadline);
    // One frame's body, read with one deadline.
    static std::vector<std::uint8_t> readFrameBody(int descriptor, IPCDeadline deadline);
    // The raw frames of a streamed content, `byteCount` bytes in all, each frame's bytes handed to
    // `sink` as it arrives: connectionClosed when the stream ends early, malformedMessage when a
    // frame runs past `byteCount`.
    using StreamSink = std::function<void(std::span<const std::uint8_t>)>;
    static void readStreamedBytes(int descriptor, std::int64_t byteCount, IPCDeadline deadline, const StreamSink& sink);

    // The identity of the file at the path, without following a link; none when it cannot be read.
    static std::optional<FileIdentity> identity(const std::filesystem::path& path);
};

} // namespace tavlo
