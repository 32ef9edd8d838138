/*
 * Packs requests and responses into length-prefixed frames and moves them over non-blocking Unix
 * sockets. Outgoing values go through frameOf and writeAll or sendWhatFits; incoming ones through
 * readFrameBody and then a decode call. Connecting, sending and reading are tried first, and
 * waitUntilReady polls only when the kernel has to be waited for, so work that can be done at once
 * needs no poll. A transfer passes one deadline to each of its waits, which bounds the waiting as
 * a whole rather than step by step.
 */
#include "TavloIPC/UnixSocket.h"

#include "TavloDomain/JSONDecodingError.h"
#include "TavloDomain/JSONEncodingError.h"
#include "TavloIPC/IPCSocketPath.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

void appendHeader(std::vector<std::uint8_t>& frames, std::size_t length)
{
    assert(length > 0 && length <= UnixSocket::maximumFrameBytes);
    // Shifts of 24, 16, 8 and 0 put the most significant byte first: a length of 300 becomes 0, 0,
    // 1, 44.
    for (int shift = 24; shift >= 0; shift -= 8)
        frames.push_back(static_cast<std::uint8_t>(length >> shift));
}

template <typename Value> std::vector<std::uint8_t> frameOf(const Value& value)
{
    std::string body;
    try {
        nlohmann::json json;
        encodeJSON(json, value);
        body = formatJSONText(json);
    } catch (const JSONEncodingError&) {
        throw IPCError::malformedMessage();
    }
    // Must come before appendHeader, which only asserts the limit: with asserts compiled out, a
    // larger length would be written and then refused by the reader's frameLength.
    if (body.size() > UnixSocket::maximumFrameBytes)
        throw IPCError::messageTooLarge(static_cast<std::int64_t>(body.size()));
    std::vector<std::uint8_t> frame;
    frame.reserve(body.size() + 4);
    appendHeader(frame, body.size());
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

template <typename Value> Value decodedBody(std::span<const std::uint8_t> body)
{
    try {
        return decodeJSON<Value>(parseJSONText(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())));
    } catch (const JSONDecodingError&) {
        throw IPCError::malformedMessage();
    } catch (const nlohmann::json::exception&) {
        throw IPCError::malformedMessage();
    }
}

// Serves both ways a connect can fail: at once through errno, or later through the socket's
// pending error.
void throwConnectError(int error)
{
    if (error == ENOENT || error == ENOTSOCK || error == ECONNREFUSED)
        throw IPCError::serverNotRunning();
    if (error == ETIMEDOUT)
        throw IPCError::timedOut();
    throw IPCError::system("connect", error);
}

} // namespace

bool UnixSocket::meansClosed(int error)
{
    return error == EPIPE || error == ECONNRESET || error == ENOTCONN;
}

std::vector<std::uint8_t> UnixSocket::encodeFrame(const IPCRequest& request)
{
    return frameOf(request);
}

std::vector<std::uint8_t> UnixSocket::encodeFrame(const IPCResponse& response)
{
    return frameOf(response);
}

std::vector<std::uint8_t> UnixSocket::encodeFrames(IPCResponse response, bool streamsContent)
{
    // Points into this function's own copy of the response, so emptying the content below does not
    // touch the caller's object.
    auto* content = std::get_if<IPCResponse::Content>(&response.value);
    if (!streamsContent || content == nullptr)
        return frameOf(response);
    // Taken out of the answer, which announces them instead.
    const std::optional<std::string> text = std::exchange(content->content.text, std::nullopt);
    // A plain move would leave the optional engaged with a moved-from value; the exchange resets
    // it to none.
    const std::optional<std::vector<std::uint8_t>> data = std::exchange(content->content.data, std::nullopt);
    // Text wins if both are set, and with neither the count is 0 and no raw frame follows. The
    // span refers to the two locals above, so they must live until the copying loop ends.
    const std::span<const std::uint8_t> bytes = text ? std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size())
        : data                                       ? std::span<const std::uint8_t>(*data)
                                                     : std::span<const std::uint8_t>();
    // Set before the answer is encoded, so the reader knows the byte count and whether it is text
    // before the first raw frame.
    content->content.streamed = IPCClipContent::Streamed{static_cast<std::int64_t>(bytes.size()), text.has_value()};
    std::vector<std::uint8_t> frames = frameOf(response);
    // Leaves room for one 4-byte header per raw frame. For 20 MiB the division gives 1, plus 1
    // makes two headers, and the loop writes frames of 16 MiB and 4 MiB. An exact multiple of the
    // limit reserves one header more than it uses.
    frames.reserve(frames.size() + bytes.size() + 4 * (bytes.size() / maximumFrameBytes + 1));
    for (std::size_t start = 0; start < bytes.size(); start += maximumFrameBytes) {
        const std::size_t length = std::min<std::size_t>(maximumFrameBytes, bytes.size() - start);
        appendHeader(frames, length);
        frames.insert(frames.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start),
                      bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
    }
    return frames;
}

std::uint32_t UnixSocket::frameLength(std::span<const std::uint8_t, 4> header)
{
    // Each byte is widened to unsigned 32 bits before its shift, since a bare byte would be
    // promoted to a signed int and a high first byte would reach the sign bit.
    const std::uint32_t length =
        std::uint32_t(header[0]) << 24 | std::uint32_t(header[1]) << 16 | std::uint32_t(header[2]) << 8 | std::uint32_t(header[3]);
    // Refusing zero also means that each raw frame lowers the count left in readStreamedBytes, so
    // a run of empty frames cannot keep that loop going.
    if (length == 0)
        throw IPCError::malformedMessage();
    if (length > maximumFrameBytes)
        throw IPCError::messageTooLarge(length);
    return length;
}

IPCRequest UnixSocket::decodeRequest(std::span<const std::uint8_t> body)
{
    return decodedBody<IPCRequest>(body);
}

IPCResponse UnixSocket::decodeResponse(std::span<const std::uint8_t> body)
{
    return decodedBody<IPCResponse>(body);
}

FileDescriptor UnixSocket::open()
{
    FileDescriptor descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!descriptor.isOpen())
        throw IPCError::system("socket", errno);
    return descriptor;
}

int UnixSocket::withAddress(const std::filesystem::path& path, int descriptor,
                            const std::function<int(int, const sockaddr*, unsigned)>& call)
{
    const std::string& bytes = path.native();
    if (bytes.size() > IPCSocketPath::maximumBytes)
        throw IPCError::socketPathTooLong(static_cast<std::int64_t>(bytes.size()));
    // An embedded zero byte would end the path early, and a leading one would name a Linux
    // abstract socket instead of a file.
    if (bytes.empty() || bytes.find('\0') != std::string::npos)
        throw IPCError::system("sockaddr_un", EINVAL);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero is not copied: the structure starts zeroed and at most 103 of the 108
    // bytes of sun_path are filled, so it is already there for the + 1 below to count.
    std::memcpy(address.sun_path, bytes.data(), bytes.size());
    const auto length = static_cast<unsigned>(offsetof(sockaddr_un, sun_path) + bytes.size() + 1);
    return call(descriptor, reinterpret_cast<const sockaddr*>(&address), length);
}

int UnixSocket::bind(const std::filesystem::path& path, int descriptor)
{
    return withAddress(path, descriptor,
                       [](int socket, const sockaddr* address, unsigned length) { return ::bind(socket, address, length); });
}

void UnixSocket::connect(int descriptor, const std::filesystem::path& path, IPCDeadline deadline)
{
    for (;;) {
        const int result = withAddress(
            path, descriptor, [](int socket, const sockaddr* address, unsigned length) { return ::connect(socket, address, length); });
        // A call repeated after EINTR may find that the interrupted attempt has finished
        // meanwhile, which is reported as EISCONN and is a success. If it is still under way,
        // EALREADY leads to the wait below.
        if (result == 0 || errno == EISCONN)
            return;
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS || errno == EALREADY)
            break;
        throwConnectError(errno);
    }
    // Becoming writable tells that the attempt has ended, not that it succeeded; the result has to
    // be fetched from SO_ERROR.
    waitUntilReady(descriptor, POLLOUT, deadline);
    int pending = 0;
    socklen_t size = sizeof pending;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &pending, &size) != 0)
        throw IPCError::system("getsockopt(SO_ERROR)", errno);
    if (pending != 0)
        throwConnectError(pending);
}

void UnixSocket::waitUntilReady(int descriptor, short events, IPCDeadline deadline)
{
    for (;;) {
        // Worked out anew on each pass, so a poll interrupted by signals resumes with the time
        // left and not with the full wait.
        const Duration remaining = deadline.remaining();
        if (remaining <= Duration::zero())
            throw IPCError::timedOut();
        pollfd watched{.fd = descriptor, .events = events, .revents = 0};
        const int ready = ::poll(&watched, 1, IPCDeadline::pollMilliseconds(remaining));
        // POLLERR and POLLHUP also end the wait, though not asked for. The caller's next socket
        // call then finds the actual error.
        if (ready > 0)
            return;
        if (ready == 0)
            throw IPCError::timedOut();
        if (errno != EINTR)
            throw IPCError::system("poll", errno);
    }
}

uid_t UnixSocket::peerUserID(int descriptor)
{
    // The kernel records these credentials when the connection is set up, so a later change of
    // user in the peer does not show here.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        throw IPCError::system("getsockopt(SO_PEERCRED)", errno);
    return credentials.uid;
}

void UnixSocket::writeAll(int descriptor, std::span<const std::uint8_t> bytes, IPCDeadline deadline)
{
    // Sending comes before the first wait, so bytes that fit go out even if the deadline has
    // passed, and an empty span returns without polling. If a later step throws, the number of
    // bytes already sent is lost, so the frame cannot be resumed on this connection.
    std::size_t written = sendWhatFits(descriptor, bytes);
    while (written < bytes.size()) {
        waitUntilReady(descriptor, POLLOUT, deadline);
        written += sendWhatFits(descriptor, bytes.subspan(written));
    }
}

std::size_t UnixSocket::sendWhatFits(int descriptor, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t sent = ::send(descriptor, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            written += static_cast<std::size_t>(sent);
            continue;
        }
        if (errno == EINTR)
            continue;
        // A full socket is no failure: the count so far, possibly 0, goes back to the caller, who
        // decides whether to wait.
        if (errno == EAGAIN)
            break;
        if (meansClosed(errno))
            throw IPCError::connectionClosed();
        throw IPCError::system("write", errno);
    }
    return written;
}

std::vector<std::uint8_t> UnixSocket::readExactly(int descriptor, std::size_t count, IPCDeadline deadline)
{
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
        const std::size_t had = bytes.size();
        // Offers at most 64 KiB beyond what has arrived, then cuts the buffer back to what was
        // read. For a count of 100,000 the first pass offers 65,536; if 10,000 bytes come, 90,000
        // are missing and the next pass offers 65,536 again.
        bytes.resize(had + std::min(count - had, readChunkBytes));
        const ssize_t received = ::read(descriptor, bytes.data() + had, bytes.size() - had);
        // Kept at once, before another call can change errno.
        const int error = errno;
        bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
        if (received > 0)
            continue;
        // Zero means end of stream here, because the loop only reads while bytes are missing and
        // so never asks for none.
        if (received == 0 || meansClosed(error))
            throw IPCError::connectionClosed();
        if (error == EINTR)
            continue;
        if (error != EAGAIN)
            throw IPCError::system("read", error);
        waitUntilReady(descriptor, POLLIN, deadline);
    }
    return bytes;
}

std::vector<std::uint8_t> UnixSocket::readFrameBody(int descriptor, IPCDeadline deadline)
{
    const std::vector<std::uint8_t> header = readExactly(descriptor, 4, deadline);
    // The length is checked before any of the body is read, so an announcement over the limit
    // allocates nothing. The unread rest stays in the socket, and the next read would not start at
    // a header.
    return readExactly(descriptor, frameLength(std::span<const std::uint8_t, 4>(header.data(), 4)), deadline);
}

void UnixSocket::readStreamedBytes(int descriptor, std::int64_t byteCount, IPCDeadline deadline, const StreamSink& sink)
{
    assert(byteCount >= 0);
    for (std::int64_t left = byteCount; left > 0;) {
        const std::vector<std::uint8_t> body = readFrameBody(descriptor, deadline);
        // Tested before the sink is called, so the sink never gets more than byteCount bytes,
        // though it keeps the earlier frames when this throws. With a count of 10 and frames of 6
        // and 5 bytes, the first is delivered and the second refused, as only 4 are left.
        if (static_cast<std::int64_t>(body.size()) > left)
            throw IPCError::malformedMessage();
        left -= static_cast<std::int64_t>(body.size());
        sink(body);
    }
}

std::optional<UnixSocket::FileIdentity> UnixSocket::identity(const std::filesystem::path& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Inode numbers are unique only within one device, so both are needed to tell files apart.
    return FileIdentity{status.st_dev, status.st_ino};
}

} // namespace tavlo
