// What the tests of the real application on a Wayland session share: the clock of their copies,
// their waits and the session's keyboard.
#pragma once

#include "TestSupport/FileContents.h"
#include "TestSupport/PollUntil.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace tavlo::testing {

// Wall-clock time rather than a steady clock, because the latency test subtracts it from the
// created_at that the application stored.
inline std::int64_t nowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    return testing::pollUntil(condition, limit);
}

// The one-line answer of the session's keyboard (tests/TestSupport/wayland_keyboard.py) to `line`.
inline std::string askKeyboard(const std::filesystem::path& socketPath, const std::string& line)
{
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds leaves the zero from the initialisation as
    // terminator, even when a long path is cut.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // Taken before close(), which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::close(connection);
        return "error: cannot reach the session's keyboard at " + socketPath.string() + ": " + reason;
    }
    const std::string request = line + "\n";
    std::string answer;
    // With MSG_NOSIGNAL a peer that has gone makes send() fail instead of raising SIGPIPE, which
    // would end the test process.
    if (::send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char byte = 0;
        // The newline ends the answer and is dropped, so "ok\n" becomes the "ok" that type()
        // expects; end of stream or a read error also stops here.
        while (::read(connection, &byte, 1) == 1 && byte != '\n')
            answer += byte;
    }
    ::close(connection);
    // Empty covers a failed or short send too.
    return answer.empty() ? "error: the session's keyboard closed without an answer" : answer;
}

} // namespace tavlo::testing
