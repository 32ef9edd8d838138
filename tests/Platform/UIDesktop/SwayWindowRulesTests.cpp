// The request to sway over its IPC socket, against a listener in the test that answers as sway
// would: i3's framing on the way out, each command's result read from the reply.
#include "Platform/UI/Windows/SwayWindowRules.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace tavlo::ui::sway {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Plays the server side of a Unix socket so that runCommand() can be tested without sway. framed()
// builds messages both for the answers the fake gives and for the request the client is expected
// to send. Each FakeSway listens at a path in its own temporary folder and serves a single
// connection on a thread: it reads a request, stores it, sends the prepared answer and closes. The
// tests then compare the stored bytes and the failure that runCommand() made of the answer.
std::string framed(std::uint32_t type, const std::string& payload)
{
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string bytes = "i3-ipc";
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&type), sizeof(type));
    return bytes + payload;
}

// A socket that takes one request, keeps its bytes and answers with `answer`.
class FakeSway {
public:
    // Binding and listening finish before the thread starts and before the constructor returns, so
    // a client may connect at once, even if accept() has not been reached yet.
    explicit FakeSway(std::string answer)
    {
        // mkdtemp() replaces the six X characters in place, so it needs this writable string and
        // not a temporary's c_str().
        std::string folder = (fs::temp_directory_path() / "tavlo-sway-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        folder_ = folder;
        path_ = (folder_ / "ipc.sock").string();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The copy stops one byte short of the array, and the address was zero-initialised, so the
        // path stays terminated.
        std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
        if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener_, 1) != 0)
            throw std::runtime_error("cannot listen at " + path_);
        server_ = std::thread([this, answer = std::move(answer)] {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
                return;
            // 14 bytes are the 6 of "i3-ipc", 4 of length and 4 of type. MSG_WAITALL keeps a
            // request that arrives in pieces from being taken for a short one.
            std::array<char, 14> header{};
            if (::recv(connection, header.data(), header.size(), MSG_WAITALL) == static_cast<ssize_t>(header.size())) {
                std::uint32_t length = 0;
                // The length starts at offset 6, right after the magic, and is in the host's byte
                // order as framed() wrote it.
                std::memcpy(&length, header.data() + 6, sizeof(length));
                std::string payload(length, '\0');
                ::recv(connection, payload.data(), payload.size(), MSG_WAITALL);
                // Stored before the answer is sent, so a client that has read an answer finds the
                // request complete.
                request_ = std::string(header.data(), header.size()) + payload;
                ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(connection);
        });
    }
    // The order matters: shutdown() wakes a thread still blocked in accept() when no client came,
    // join() waits for it to finish, and only then are the descriptor and the folder given up.
    ~FakeSway()
    {
        ::shutdown(listener_, SHUT_RDWR);
        server_.join();
        ::close(listener_);
        fs::remove_all(folder_);
    }

    const std::string& path() const { return path_; }
    // What the client sent; read once `runCommand` returned.
    const std::string& request() const { return request_; }

private:
    fs::path folder_;
    std::string path_;
    int listener_ = -1;
    std::string request_;
    std::thread server_;
};

TEST(SwayWindowRulesTest, ACommandIsSentFramedAndItsResultsRead)
{
    // `failure` is a part of the expected message, or empty when the command should succeed.
    // `answered` is compared only when there is a failure; it is true where the reply held a
    // readable refusal and false where no usable reply came.
    struct Case {
        const char* name;
        std::string answer;
        std::optional<std::string> failure;
        bool answered;
    };
    // The broken replies fail at different depths. The HTTP text lacks the magic, type 4 is well
    // framed but does not match the request's type 0, and the object is valid JSON but no array.
    // The last is cut to 10 bytes, the magic and the length, so the connection closes inside the
    // 14-byte header.
    const Case cases[] = {
        {"every command ran", framed(0, R"([ { "success": true }, { "success": true } ])"), std::nullopt, false},
        {"no such window yet", framed(0, R"([ { "success": false, "parse_error": false, "error": "No matching node." } ])"),
         "No matching node.", true},
        {"the second command refused", framed(0, R"([ { "success": true }, { "success": false, "error": "Invalid move" } ])"),
         "Invalid move", true},
        {"not sway's framing", "HTTP/1.1 400 Bad Request\r\n\r\n", "does not answer as sway does", false},
        {"a reply to another request", framed(4, "[]"), "does not answer as sway does", false},
        {"not a list of results", framed(0, R"({ "success": true })"), "not a list of results", false},
        {"closed before answering", framed(0, R"([ { "succ)").substr(0, 10), "closed the connection", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new fake for each case, because one accepts a single connection.
        const FakeSway fake(testCase.answer);
        const std::string command = "[id=4194323] floating enable, move absolute position 8 556";
        const std::optional<CommandFailure> failure = runCommand(fake.path(), command, 2s);
        // Checked for the failing cases too, as the request goes out before the answer is known.
        // The command has 58 characters, so 72 bytes are expected.
        EXPECT_EQ(fake.request(), framed(0, command));
        // Fatal, because the lines below dereference the expected text whenever there is a
        // failure.
        ASSERT_EQ(failure.has_value(), testCase.failure.has_value());
        if (failure) {
            EXPECT_NE(failure->message.find(*testCase.failure), std::string::npos) << failure->message;
            EXPECT_EQ(failure->answered, testCase.answered);
        }
    }
}

TEST(SwayWindowRulesTest, AMissingSocketIsAFailureSwayDidNotAnswer)
{
    const std::optional<CommandFailure> failure = runCommand("/nonexistent/tavlo-sway.sock", "[id=1] floating enable", 2s);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->answered);
    // The path in the message tells the reader which socket was tried.
    EXPECT_NE(failure->message.find("/nonexistent/tavlo-sway.sock"), std::string::npos) << failure->message;
}

} // namespace
} // namespace tavlo::ui::sway
