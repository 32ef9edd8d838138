// The frame rules, socket addresses, deadlines and blocking calls of the channel, and where its
// socket file lives.
#include "TavloIPC/IPCSocketPath.h"
#include "TavloIPC/UnixSocket.h"
#include "TavloIPC/IPCTesting.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <fstream>
#include <thread>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// A path of exactly `length` bytes inside the folder.
fs::path pathOfLength(const fs::path& folder, std::size_t length)
{
    // One byte goes to the separator and at least one to the name, so the folder must be two or
    // more bytes shorter than the length. In a 20-byte folder, a length of 103 gives a name of 82
    // letters: 20 + 1 + 82.
    EXPECT_LT(folder.native().size() + 1, length);
    return folder / std::string(length - folder.native().size() - 1, 'p');
}

// Checks both sides of each limit. A length of zero counts as malformed, while one byte over 16
// MiB and the largest 32-bit number are too large and come back inside the error.
TEST(UnixSocket, HeadersAnnounceOneByteTo16MiB)
{
    struct Case {
        std::uint32_t announced;
        // An empty value means the length is accepted and must be returned unchanged.
        std::optional<IPCError> error;
    };
    const Case cases[] = {
        {0, IPCError::malformedMessage()},
        {1, std::nullopt},
        {16'777'216, std::nullopt},
        {16'777'217, IPCError::messageTooLarge(16'777'217)},
        {0xFFFFFFFF, IPCError::messageTooLarge(0xFFFFFFFF)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.announced);
        const std::vector<std::uint8_t> bytes = testing::header(testCase.announced);
        // The span only views the vector's first four bytes, so the vector has to outlive it.
        const std::span<const std::uint8_t, 4> header(bytes.data(), 4);
        if (testCase.error) {
            try {
                UnixSocket::frameLength(header);
                // Reached only when nothing was thrown. It records the failure without throwing,
                // so the remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const IPCError& error) {
                EXPECT_EQ(error, *testCase.error);
            }
        } else {
            EXPECT_EQ(UnixSocket::frameLength(header), testCase.announced);
        }
    }
    // Written frames carry the body's length, most significant byte first.
    const std::vector<std::uint8_t> frame = UnixSocket::encodeFrame(IPCRequest{IPCRequest::Ping{}});
    // The body {"ping":{}} is 11 bytes long, so its header is 0, 0, 0, 11.
    EXPECT_EQ(frame, testing::frameOfText(R"({"ping":{}})"));
    // A body over the limit is refused before anything is sent.
    try {
        UnixSocket::encodeFrame(IPCResponse{IPCResponse::Text{std::string(UnixSocket::maximumFrameBytes, 'x')}});
        ADD_FAILURE() << "encoded";
    } catch (const IPCError& error) {
        // The limit applies to the whole encoded body. The text alone is exactly at the limit, and
        // the 18 bytes that the encoding puts around it push the body over.
        EXPECT_EQ(error, IPCError::messageTooLarge(UnixSocket::maximumFrameBytes + 18));
    }
}

TEST(UnixSocket, AddressesHoldAtMost103BytesOfPath)
{
    testing::TemporaryDirectory folder;
    auto fill = [](const fs::path& path) {
        // The callback returns the address length it was given, so the test sees how the address
        // was filled without making a system call. The descriptor of -1 is just passed along and
        // ignored.
        return UnixSocket::withAddress(path, -1, [](int, const sockaddr*, unsigned length) { return static_cast<int>(length); });
    };
    const fs::path exact = pathOfLength(folder.path(), 103);
    // 103 bytes of path and the terminating zero take 104 bytes after the start of sun_path.
    EXPECT_EQ(fill(exact), static_cast<int>(offsetof(sockaddr_un, sun_path) + 104));

    // Multi-byte characters count by their bytes: "ş" is two.
    const std::string twoByteName = "\xC5\x9F";
    // 102 bytes and a two-byte letter make 104, one too many, although only one character was
    // added.
    fs::path tooLong = pathOfLength(folder.path(), 102).string() + twoByteName;
    struct Case {
        fs::path path;
        IPCError error;
    };
    // The explicit length of 8 keeps the zero byte inside the last path. Built from the literal
    // alone, the string would end at "/tmp/a" and the case would test an ordinary path.
    const Case cases[] = {
        {pathOfLength(folder.path(), 104), IPCError::socketPathTooLong(104)},
        {tooLong, IPCError::socketPathTooLong(104)},
        {fs::path(), IPCError::system("sockaddr_un", EINVAL)},
        {fs::path(std::string("/tmp/a\0b", 8)), IPCError::system("sockaddr_un", EINVAL)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.path.string());
        try {
            fill(testCase.path);
            ADD_FAILURE() << "made an address";
        } catch (const IPCError& error) {
            EXPECT_EQ(error, testCase.error);
        }
    }
}

TEST(UnixSocket, PollTimeOutsRoundUpToWholeMilliseconds)
{
    // Rounding down would turn 3 ns into 0, which tells poll not to wait at all. At the upper end
    // the result stops at the largest int. That cap already applies at 2,147,483 seconds, although
    // 2,147,483,000 ms would still just fit; 400 days, or 34,560,000,000 ms, would not.
    const std::pair<Duration, int> cases[] = {
        {Duration::nanoseconds(3), 1},
        {Duration::milliseconds(5), 5},
        {Duration::milliseconds(5) + Duration::nanoseconds(1), 6},
        {Duration::seconds(2'147'482), 2'147'482'000},
        {Duration::seconds(2'147'483), 2'147'483'647},
        {Duration::days(400), 2'147'483'647},
    };
    for (const auto& [remaining, milliseconds] : cases)
        EXPECT_EQ(IPCDeadline::pollMilliseconds(remaining), milliseconds) << remaining.secondsValue();
}

TEST(UnixSocket, WaitsAndReadsEndAtTheDeadlineOrTheStreamsEnd)
{
    int pair[2];
    // A connected pair needs no path and no listener. Both ends are non-blocking, so a read or
    // write that cannot proceed returns at once and the waiting is governed by the deadline.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    FileDescriptor ours(pair[0]);
    FileDescriptor theirs(pair[1]);

    // A deadline that has passed fails without waiting, however the socket stands.
    EXPECT_THROW(UnixSocket::waitUntilReady(ours.get(), POLLOUT, IPCDeadline::after(Duration::zero())), IPCError);
    // Zero bytes are complete before any waiting starts, so even a passed deadline gives an empty
    // result and not an error.
    EXPECT_TRUE(UnixSocket::readExactly(ours.get(), 0, IPCDeadline::after(Duration::zero())).empty());
    try {
        // The other end is open but has sent nothing, so only the deadline can end this read.
        UnixSocket::readExactly(ours.get(), 1, IPCDeadline::after(Duration::milliseconds(20)));
        ADD_FAILURE() << "read from a silent peer";
    } catch (const IPCError& error) {
        EXPECT_EQ(error, IPCError::timedOut());
    }

    // Part of a header, then the end of the stream.
    const std::uint8_t partial[] = {0, 0};
    // Two of the header's four bytes.
    ASSERT_EQ(::send(theirs.get(), partial, sizeof partial, 0), 2);
    theirs.close();
    try {
        // The bytes already sent are read first, then the end of the stream. The long deadline
        // keeps a time-out from getting in before that, so the error has to be the closed
        // connection.
        UnixSocket::readFrameBody(ours.get(), IPCDeadline::after(Duration::seconds(60)));
        ADD_FAILURE() << "read a frame";
    } catch (const IPCError& error) {
        EXPECT_EQ(error, IPCError::connectionClosed());
    }
    // Writing to a peer that has gone is an error, not a signal.
    const std::uint8_t byte = 1;
    // SIGPIPE would by default end the whole test process, so getting past this line is itself
    // part of the check.
    EXPECT_THROW(UnixSocket::writeAll(ours.get(), std::span(&byte, 1), IPCDeadline::after(Duration::seconds(60))), IPCError);
}

TEST(UnixSocket, NothingListeningMeansTheServerIsNotRunning)
{
    testing::TemporaryDirectory folder;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything tries to connect to it.
    std::ofstream(folder / "regular") << "not a socket";
    // A socket file that nobody listens on, as a crashed server leaves it.
    FileDescriptor bound = UnixSocket::open();
    // Binding creates the socket file, but without a call to listen a connection to it is refused.
    ASSERT_EQ(UnixSocket::bind(folder / "stale", bound.get()), 0);

    for (const char* name : {"missing", "regular", "stale"}) {
        SCOPED_TRACE(name);
        FileDescriptor socket = UnixSocket::open();
        try {
            UnixSocket::connect(socket.get(), folder / name, IPCDeadline::after(Duration::seconds(60)));
            ADD_FAILURE() << "connected";
        } catch (const IPCError& error) {
            // Linux reports ENOENT for the missing path and ECONNREFUSED for the other two.
            // Callers get the same error for all three.
            EXPECT_EQ(error, IPCError::serverNotRunning());
        }
    }
}

TEST(IPCSocketPath, TheServersPathAndTheClientsListFollowOneRule)
{
    testing::TemporaryDirectory folder;
    const fs::path fallbackFolder = folder / "run";
    // The separator and "tavlo.sock" take 11 bytes, so a socket path of 100 bytes needs a support
    // folder of 89.
    const std::size_t suffix = 1 + IPCSocketPath::fileName.size();
    auto supportFor = [&](std::size_t socketPathLength) { return pathOfLength(folder.path(), socketPathLength - suffix); };
    const fs::path fallback = fallbackFolder / "com.pemtar.Tavlo.sock";

    const fs::path at100 = supportFor(100);
    // 100 bytes is the longest path at which the primary still comes first.
    EXPECT_EQ(IPCSocketPath::resolve(at100, fallbackFolder), at100 / "tavlo.sock");
    EXPECT_EQ(IPCSocketPath::candidates(at100, fallbackFolder), (std::vector{at100 / "tavlo.sock", fallback}));

    // Past 100 bytes the fallback comes first, while the primary still fits an address behind it.
    const fs::path at101 = supportFor(101);
    EXPECT_EQ(IPCSocketPath::resolve(at101, fallbackFolder), fallback);
    EXPECT_EQ(IPCSocketPath::candidates(at101, fallbackFolder), (std::vector{fallback, at101 / "tavlo.sock"}));
    // Two limits are at work: up to 100 bytes the primary is preferred, and up to 103 it still
    // fits an address. At 104 it drops out of the list and only the fallback remains.
    EXPECT_EQ(IPCSocketPath::candidates(supportFor(104), fallbackFolder), std::vector{fallback});

    // A path too long for an address is not tried at all.
    const fs::path deep = pathOfLength(folder.path(), 90);
    // The fallback's name has 21 bytes, so in a 90-byte folder its path takes 112 and does not fit
    // either. With both paths too long, the list is empty.
    EXPECT_EQ(IPCSocketPath::candidates(supportFor(104), deep), std::vector<fs::path>{});
}

} // namespace
} // namespace tavlo
