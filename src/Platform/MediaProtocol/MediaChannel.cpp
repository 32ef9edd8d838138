/*
 * Sends and receives one frame at a time over a stream socket. sendFrame lists the header and the
 * body's parts for a single gathered send, and sendAll repeats that send until every byte has
 * left. receiveFrame starts with receiveHead, because a descriptor arrives with the first bytes,
 * then lets readExactly fetch what is missing of the header and the body. Nothing is remembered
 * between calls, so frames on one socket must not be read or written concurrently. After a
 * MalformedMessage the stream may stand in the middle of a frame, and the next call would read
 * from there.
 */
#include "Platform/MediaProtocol/MediaChannel.h"

#include "Platform/MediaProtocol/WireFormat.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace tavlo {
namespace {

constexpr std::uint32_t magic = 0x31484D54; // "TMH1" in this machine's order
constexpr std::size_t headerBytes = 16;
// Bodies are read in steps of this much: the room a header asks for is only reserved, and its
// pages are touched as bytes arrive, so a header promising more than the other side sends costs
// no memory.
constexpr std::size_t readStep = std::size_t{8} << 20;

// Travels as raw memory, so both ends must share its layout and byte order. The fields take 4 + 4
// + 8 bytes without padding, and the assertion below stops the build if a change breaks that.
struct Header {
    std::uint32_t magic;
    std::uint32_t kind;
    std::uint64_t bodyLength;
};
static_assert(sizeof(Header) == headerBytes);

// Uses up the message: its entries are advanced in place, so the caller cannot send the same list
// again. Any error but an interruption ends the send, with errno left as sendmsg set it.
bool sendAll(int socket, msghdr& message)
{
    while (true) {
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0)
            return false;
        // The descriptor went with the first byte; the rest follows without it.
        message.msg_control = nullptr;
        message.msg_controllen = 0;
        auto left = static_cast<std::size_t>(sent);
        // Drops the entries that went out whole and moves into the one cut short. With entries of
        // 16 and 100 bytes and 50 sent, the first is dropped, 34 is left, and the second resumes
        // at byte 34 with 66 to go.
        while (message.msg_iovlen > 0 && left >= message.msg_iov->iov_len) {
            left -= message.msg_iov->iov_len;
            ++message.msg_iov;
            --message.msg_iovlen;
        }
        if (message.msg_iovlen == 0)
            return true;
        message.msg_iov->iov_base = static_cast<std::uint8_t*>(message.msg_iov->iov_base) + left;
        message.msg_iov->iov_len -= left;
    }
}

// Reads exactly `size` bytes; false at the end of the stream or on a failure.
bool readExactly(int socket, std::uint8_t* into, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::recv(socket, into, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The first bytes of the header, with the descriptor that came beside them. Closes any
// descriptor beyond the first, and fails then.
ssize_t receiveHead(int socket, Header& header, FileDescriptor& attached)
{
    // Asks for no more than the header, so that no byte of the body is taken here.
    iovec part{&header, headerBytes};
    // Room for two descriptors although one is allowed: a second is then received and closed
    // below. If the control data does not fit, the kernel sets MSG_CTRUNC.
    alignas(cmsghdr) std::array<char, CMSG_SPACE(2 * sizeof(int))> control{};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    ssize_t got;
    do {
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    int received = 0;
    for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry != nullptr; entry = CMSG_NXTHDR(&message, entry)) {
        if (entry->cmsg_level != SOL_SOCKET || entry->cmsg_type != SCM_RIGHTS)
            continue;
        const std::size_t count = (entry->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t index = 0; index < count; ++index) {
            int descriptor;
            // Copied bytewise, since the control data need not be aligned for an int.
            std::memcpy(&descriptor, CMSG_DATA(entry) + index * sizeof(int), sizeof descriptor);
            if (received++ == 0)
                attached = FileDescriptor(descriptor);
            else
                ::close(descriptor);
        }
    }
    // Checked only after the loop, when the surplus descriptors are already closed.
    if (received > 1 || (message.msg_flags & MSG_CTRUNC) != 0)
        throw MalformedMessage("A frame came with more than one descriptor");
    return got;
}

} // namespace

bool sendFrame(int socket, std::uint32_t kind, std::initializer_list<std::span<const std::uint8_t>> body, int attached)
{
    Header header{magic, kind, 0};
    // The entry points at the header instead of copying it, so the length summed up in the loop
    // below is the one sent.
    std::vector<iovec> parts{iovec{&header, headerBytes}};
    for (const std::span<const std::uint8_t> part : body) {
        header.bodyLength += part.size();
        if (!part.empty())
            parts.push_back(iovec{const_cast<std::uint8_t*>(part.data()), part.size()});
    }
    msghdr message{};
    message.msg_iov = parts.data();
    message.msg_iovlen = parts.size();
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> control{};
    if (attached >= 0) {
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        cmsghdr* entry = CMSG_FIRSTHDR(&message);
        entry->cmsg_level = SOL_SOCKET;
        entry->cmsg_type = SCM_RIGHTS;
        // The entry's length leaves out the trailing padding that CMSG_SPACE counts in the
        // buffer's size.
        entry->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(entry), &attached, sizeof attached);
    }
    return sendAll(socket, message);
}

std::optional<Frame> receiveFrame(int socket, std::size_t largestBody)
{
    Frame frame;
    Header header{};
    const ssize_t got = receiveHead(socket, header, frame.attached);
    if (got <= 0)
        return std::nullopt;
    // A stream may deliver the header in pieces: after 10 bytes, the remaining 6 are read to
    // offset 10.
    if (static_cast<std::size_t>(got) < headerBytes
        && !readExactly(socket, reinterpret_cast<std::uint8_t*>(&header) + got, headerBytes - static_cast<std::size_t>(got)))
        throw MalformedMessage("The stream ended inside a frame's header");
    if (header.magic != magic)
        throw MalformedMessage("A frame that is not the media helper's");
    // Compared as 64 bits, before the length is narrowed or any room reserved for it.
    if (header.bodyLength > largestBody)
        throw MalformedMessage("A frame longer than its reader allows");
    frame.kind = header.kind;
    const auto length = static_cast<std::size_t>(header.bodyLength);
    frame.body.reserve(length);
    // A body of 20 MiB is read in steps of 8, 8 and 4. Because resize writes zeros, growing to the
    // full length at once would touch every page before its bytes came; the room reserved above
    // keeps the steps from reallocating.
    while (frame.body.size() < length) {
        const std::size_t done = frame.body.size();
        const std::size_t step = std::min(length - done, readStep);
        frame.body.resize(done + step);
        if (!readExactly(socket, frame.body.data() + done, step))
            throw MalformedMessage("The stream ended inside a frame's body");
    }
    return frame;
}

} // namespace tavlo
