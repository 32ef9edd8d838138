// Helpers for tests that talk to a real listener over a real socket: a raw peer that sends any
// bytes and reads whatever comes back, waiting on the loop thread, and the descriptors the process
// holds (a case must leave them as it found them).
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Files/FileDescriptor.h"
#include "TavloIPC/IPCRequest.h"
#include "TavloIPC/IPCResponse.h"
#include "TavloIPC/UnixSocket.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tavlo::testing {

// How long a test waits for the loop thread before it gives up: generous, as the machine is shared.
inline constexpr std::chrono::seconds patience{60};

// Waits until the condition holds, yielding meanwhile; false when patience runs out.
template <typename Condition> bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Runs `wait` on a thread of its own while this thread serves the requests it sends, running the
// executor, until it returns; gives its result or rethrows its error.
template <typename Wait> auto whileServing(ManualExecutor& executor, Wait wait) -> decltype(wait())
{
    std::optional<decltype(wait())> result;
    std::exception_ptr error;
    std::atomic<bool> done = false;
    std::thread waiting([&] {
        try {
            result.emplace(wait());
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    const bool finished = eventually([&] {
        executor.runUntilIdle();
        return done.load();
    });
    waiting.join();
    EXPECT_TRUE(finished);
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

// The numbers of this process's open descriptors.
inline std::set<int> openDescriptors()
{
    std::set<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        numbers.insert(std::stoi(entry.path().filename().string()));
    return numbers;
}

// The frame of a body given as text, with the header announcing its true length.
inline std::vector<std::uint8_t> frameOfText(std::string_view body)
{
    const auto length = static_cast<std::uint32_t>(body.size());
    std::vector<std::uint8_t> frame{std::uint8_t(length >> 24), std::uint8_t(length >> 16), std::uint8_t(length >> 8),
                                    std::uint8_t(length)};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

inline std::vector<std::uint8_t> header(std::uint32_t announced)
{
    return {std::uint8_t(announced >> 24), std::uint8_t(announced >> 16), std::uint8_t(announced >> 8), std::uint8_t(announced)};
}

// A blocking client socket that sends raw bytes and reads what the server writes until it closes.
class RawPeer {
public:
    explicit RawPeer(const std::filesystem::path& path) : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    }

    void send(std::span<const std::uint8_t> bytes)
    {
        EXPECT_EQ(::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    void send(const IPCRequest& request) { send(UnixSocket::encodeFrame(request)); }

    // Everything the server writes until it closes the connection.
    std::vector<std::uint8_t> readToEnd()
    {
        std::vector<std::uint8_t> received;
        std::uint8_t buffer[65536];
        for (;;) {
            pollfd watched{.fd = socket_.get(), .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, static_cast<int>(std::chrono::milliseconds(patience).count())) != 1) {
                ADD_FAILURE() << "the server neither answered nor closed the connection";
                return received;
            }
            const ssize_t count = ::recv(socket_.get(), buffer, sizeof buffer, 0);
            if (count <= 0)
                return received;
            received.insert(received.end(), buffer, buffer + count);
        }
    }

    // The server's answer, or none when it closed without writing one.
    std::optional<IPCResponse> answer()
    {
        const std::vector<std::uint8_t> bytes = readToEnd();
        if (bytes.empty())
            return std::nullopt;
        EXPECT_GE(bytes.size(), 4u);
        const std::uint32_t length = UnixSocket::frameLength(std::span<const std::uint8_t, 4>(bytes.data(), 4));
        EXPECT_EQ(bytes.size(), length + 4u);
        return UnixSocket::decodeResponse(std::span(bytes).subspan(4));
    }

    // Whether the server has written something not yet read, or closed (without waiting).
    bool isReadable()
    {
        pollfd watched{.fd = socket_.get(), .events = POLLIN, .revents = 0};
        return ::poll(&watched, 1, 0) == 1;
    }

    // Whether the server has closed the connection already (without waiting).
    bool isClosed()
    {
        pollfd watched{.fd = socket_.get(), .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, 0) != 1)
            return false;
        std::uint8_t byte = 0;
        return ::recv(socket_.get(), &byte, 1, MSG_PEEK) == 0;
    }

    void close() { socket_.close(); }

private:
    FileDescriptor socket_;
};

// The error answer's code, or a note of which other answer came.
inline std::string errorCode(const std::optional<IPCResponse>& response)
{
    if (!response)
        return "(closed without an answer)";
    if (const auto* error = std::get_if<IPCResponse::Error>(&response->value))
        return error->code;
    return "(" + std::string(response->caseName()) + ")";
}

// A handler that answers every request with its case name.
inline Task<IPCResponse> echo(IPCRequest request)
{
    co_return IPCResponse{IPCResponse::Text{std::string(request.caseName())}};
}

} // namespace tavlo::testing
