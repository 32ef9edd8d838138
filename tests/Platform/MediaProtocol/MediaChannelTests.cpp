// Frames over a socket pair: a body of any length arrives whole, with the descriptor sent beside
// it; a header that is not ours, that announces more than the reader allows, or a stream that
// ends inside a frame is refused, and a closed socket is the end of the frames.
#include "Platform/MediaProtocol/MediaChannel.h"
#include "Platform/MediaProtocol/WireFormat.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace tavlo {
namespace {

struct SocketPair {
    SocketPair()
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        one = FileDescriptor(ends[0]);
        other = FileDescriptor(ends[1]);
    }
    FileDescriptor one;
    FileDescriptor other;
};

TEST(MediaChannel, ABodyArrivesWholeWithTheDescriptorBesideIt)
{
    SocketPair pair;
    std::vector<std::uint8_t> body(3 << 20);
    for (std::size_t index = 0; index < body.size(); ++index)
        body[index] = static_cast<std::uint8_t>(index * 31);
    const FileDescriptor attached = FileDescriptor::open("/dev/null", O_RDONLY);
    // The other end reads while this one writes: the body is larger than the socket holds. It is
    // sent in two parts and read as one.
    const std::span<const std::uint8_t> whole(body);
    std::thread sender([&] {
        EXPECT_TRUE(sendFrame(pair.one.get(), 7, {whole.first(1 << 20), {}, whole.subspan(1 << 20)}, attached.get()));
    });
    const std::optional<Frame> frame = receiveFrame(pair.other.get(), body.size());
    sender.join();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->kind, 7U);
    EXPECT_EQ(frame->body, body);
    ASSERT_TRUE(frame->attached.isOpen());
    struct stat received {
    }, sent{};
    ASSERT_EQ(::fstat(frame->attached.get(), &received), 0);
    ASSERT_EQ(::fstat(attached.get(), &sent), 0);
    EXPECT_EQ(received.st_rdev, sent.st_rdev);
    EXPECT_EQ(::fcntl(frame->attached.get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);

    EXPECT_TRUE(sendFrame(pair.one.get(), 8, {}));
    const std::optional<Frame> empty = receiveFrame(pair.other.get(), 0);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->body.empty());
    EXPECT_FALSE(empty->attached.isOpen());

    pair.one.close();
    EXPECT_FALSE(receiveFrame(pair.other.get(), 100).has_value());
}

TEST(MediaChannel, FramesThatAreNotOursOrLongerThanAllowedAreRefused)
{
    const auto refused = [](const std::vector<std::uint8_t>& bytes, std::size_t largest) {
        SocketPair pair;
        EXPECT_EQ(::write(pair.one.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        pair.one.close();
        EXPECT_THROW(receiveFrame(pair.other.get(), largest), MalformedMessage);
    };
    const auto header = [](std::uint32_t magic, std::uint32_t kind, std::uint64_t length) {
        std::vector<std::uint8_t> bytes(16);
        std::memcpy(bytes.data(), &magic, 4);
        std::memcpy(bytes.data() + 4, &kind, 4);
        std::memcpy(bytes.data() + 8, &length, 8);
        return bytes;
    };
    {
        SCOPED_TRACE("another magic");
        refused(header(0x12345678, 1, 0), 10);
    }
    {
        SCOPED_TRACE("a body longer than allowed");
        refused(header(0x31484D54, 1, 11), 10);
    }
    {
        SCOPED_TRACE("a stream that ends inside the body");
        std::vector<std::uint8_t> bytes = header(0x31484D54, 1, 10);
        bytes.resize(bytes.size() + 4);
        refused(bytes, 10);
    }
    {
        SCOPED_TRACE("a stream that ends inside the header");
        refused({0x54, 0x4D, 0x48}, 10);
    }
}

TEST(MediaChannel, SendingToAClosedSocketFailsWithoutASignal)
{
    SocketPair pair;
    pair.other.close();
    EXPECT_FALSE(sendFrame(pair.one.get(), 1, {std::vector<std::uint8_t>(1 << 20, 1)}));
    EXPECT_EQ(errno, EPIPE);
}

} // namespace
} // namespace tavlo
