// Starting a private X server for a test and running X clients against it.
#include "TestSupport/XvfbServer.h"

#include "Platform/Files/FileDescriptor.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/SystemError.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unistd.h>

// Runs one or two X servers as child processes and starts programs with DISPLAY pointing at one of
// them. startServer launches a server and blocks until it reports its display number; the
// constructor calls it once for a plain Xvfb, or twice to put a Xephyr inside that Xvfb. runClient
// addresses the server under test and runHands the outer one, and the pointer, click and key
// methods are built on these two. An empty outer display name and an outer pid of -1 mark a server
// without hands.
extern char** environ;

namespace tavlo::testing {

std::pair<pid_t, std::string> XvfbServer::startServer(const std::vector<std::string>& arguments,
                                                      const std::vector<std::string>& environment)
{
    int readyPipe[2];
    // Close-on-exec keeps the pipe ends out of unrelated programs started meanwhile. A stray copy
    // of the write end would hide the server's exit from the reader.
    if (pipe2(readyPipe, O_CLOEXEC) != 0)
        throw std::runtime_error(systemError("Cannot create the pipe " + arguments.front() + " reports its display on"));
    const FileDescriptor readEnd(readyPipe[0]);
    FileDescriptor writeEnd(readyPipe[1]);
    const FileDescriptor nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));
    // The server writes its display number to the pipe, which it gets as descriptor 3.
    const pid_t pid = spawnChild(arguments, environment, nothing.get(), nothing.get(), nothing.get(), writeEnd.get());
    // With this copy closed the server holds the write end, so a server that dies early ends the
    // read at once instead of leaving it to the timeout.
    writeEnd.close();

    // It writes the display number once it accepts connections.
    std::string number;
    pollfd entry{readEnd.get(), POLLIN, 0};
    // The number may arrive in pieces, and only the newline shows that it is complete: "1"
    // followed by "2\n" must give ":12", not ":1".
    while (number.find('\n') == std::string::npos) {
        // The 20 seconds apply to each wait and start anew after a signal or a partial read.
        const int ready = poll(&entry, 1, 20000);
        if (ready < 0 && errno == EINTR)
            continue;
        char buffer[32];
        // A timeout and a failed poll count as 0 bytes, so they share the failure path with end of
        // file and a read error.
        const ssize_t count = ready > 0 ? read(readEnd.get(), buffer, sizeof buffer) : 0;
        if (count <= 0) {
            // The child must end here, because the caller gets an exception instead of its pid and
            // could not stop it later.
            kill(pid, SIGKILL);
            waitForChild(pid, std::chrono::milliseconds(0));
            throw std::runtime_error(arguments.front() + " did not report a display number; run " + arguments.front()
                                     + " -displayfd 1 by hand to see why");
        }
        number.append(buffer, static_cast<std::size_t>(count));
    }
    return {pid, ":" + number.substr(0, number.find('\n'))};
}

XvfbServer::XvfbServer(Input input)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    // -displayfd 3 matches the descriptor the pipe is passed as. -noreset keeps the server's state
    // when its last client disconnects, which happens between one short-lived client and the next.
    const std::vector<std::string> xvfb{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"};
    if (input == Input::postedOnly) {
        std::tie(pid_, displayName_) = startServer(xvfb, environment);
        return;
    }
    std::tie(outerPid_, outerDisplayName_) = startServer(xvfb, environment);
    // The inherited DISPLAY goes first, since a lookup could find it before the added one and
    // Xephyr would open its window on the user's display.
    std::erase_if(environment, [](const std::string& variable) { return variable.starts_with("DISPLAY="); });
    environment.push_back("DISPLAY=" + outerDisplayName_);
    // Its window fills the outer screen from its corner, so a point of its screen is the same
    // point of the outer one; without the host grab its keys are never taken from its clients.
    try {
        // The destructor does not run for an object whose constructor throws, so the outer server
        // already started has to be stopped in the handler.
        std::tie(pid_, displayName_) = startServer(
            {"Xephyr", "-displayfd", "3", "-screen", "1280x1024x24", "-nolisten", "tcp", "-noreset", "-no-host-grab"}, environment);
    } catch (...) {
        kill(outerPid_, SIGTERM);
        waitForChild(outerPid_, std::chrono::seconds(10));
        throw;
    }
}

XvfbServer::~XvfbServer()
{
    // The inner server goes first because Xephyr is itself a client of the outer one.
    kill(pid_, SIGTERM);
    waitForChild(pid_, std::chrono::seconds(10));
    if (outerPid_ > 0) {
        kill(outerPid_, SIGTERM);
        waitForChild(outerPid_, std::chrono::seconds(10));
    }
}

XvfbServer::ClientResult XvfbServer::runClient(const std::vector<std::string>& arguments, const std::string& input,
                                               std::chrono::milliseconds limit) const
{
    return runProcess(arguments, {input, {{"DISPLAY", displayName_}}, limit});
}

bool XvfbServer::movePointerTo(int x, int y) const
{
    // The newline after each number makes the comparison exact: a pointer at Y=100 does not pass
    // for Y=10. A failed query is no error, it just leads to the move.
    const std::string there = "X=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n";
    const ClientResult location = runClient({"xdotool", "getmouselocation", "--shell"});
    if (location.exitCode == 0 && location.output.starts_with(there))
        return true;
    return runClient({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}).exitCode == 0;
}

bool XvfbServer::movePointerTo(const std::string& window, int x, int y) const
{
    const ClientResult info = runClient({"xwininfo", "-id", window});
    const auto absolute = [&](const std::string& label) -> std::optional<int> {
        const std::size_t at = info.output.find(label);
        if (at == std::string::npos)
            return std::nullopt;
        // atoi skips the blanks after the label and stops at the end of the number.
        return std::atoi(info.output.c_str() + at + label.size());
    };
    const std::optional<int> left = absolute("Absolute upper-left X:");
    const std::optional<int> top = absolute("Absolute upper-left Y:");
    // The tests before the last one guard the two dereferences. A window at (40, 30) and the point
    // (5, 6) move the pointer to (45, 36).
    return info.exitCode == 0 && left && top && movePointerTo(*left + x, *top + y);
}

} // namespace tavlo::testing

namespace tavlo::testing {

// Without an outer server nothing is run, and the exit code of -1 makes handClick and handKeys
// return false.
XvfbServer::ClientResult XvfbServer::runHands(const std::vector<std::string>& arguments) const
{
    if (outerDisplayName_.empty())
        return ClientResult{.exitCode = -1, .output = {}, .errorOutput = "this server has no hands: make it withHands"};
    return runProcess(arguments, {{}, {{"DISPLAY", outerDisplayName_}}, std::chrono::seconds(20)});
}

bool XvfbServer::handClick(int x, int y, const std::string& button) const
{
    // As movePointerTo: a synchronous move to where the pointer is would wait for a motion.
    const std::string there = "X=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n";
    const ClientResult location = runHands({"xdotool", "getmouselocation", "--shell"});
    // The coordinates need no conversion, as the inner screen covers the outer one from its
    // corner. A failed move suppresses the click, which would otherwise land elsewhere.
    const bool moved = (location.exitCode == 0 && location.output.starts_with(there))
        || runHands({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}).exitCode == 0;
    return moved && runHands({"xdotool", "click", button}).exitCode == 0;
}

bool XvfbServer::handKeys(const std::vector<std::string>& keys) const
{
    // All keys go into one xdotool call, pressed in the given order with 80 ms between them.
    std::vector<std::string> arguments{"xdotool", "key", "--delay", "80"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return runHands(arguments).exitCode == 0;
}

} // namespace tavlo::testing
