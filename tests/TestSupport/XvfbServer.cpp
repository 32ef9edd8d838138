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
#include <unistd.h>

extern char** environ;

namespace tavlo::testing {

XvfbServer::XvfbServer()
{
    int readyPipe[2];
    if (pipe2(readyPipe, O_CLOEXEC) != 0)
        throw std::runtime_error(systemError("Cannot create the pipe Xvfb reports its display on"));
    const FileDescriptor readEnd(readyPipe[0]);
    FileDescriptor writeEnd(readyPipe[1]);

    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    const FileDescriptor nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));
    // Xvfb writes its display number to the pipe, which it gets as descriptor 3.
    pid_ = spawnChild({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, environment,
                      nothing.get(), nothing.get(), nothing.get(), writeEnd.get());
    writeEnd.close();

    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd entry{readEnd.get(), POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        const int ready = poll(&entry, 1, 20000);
        if (ready < 0 && errno == EINTR)
            continue;
        char buffer[32];
        const ssize_t count = ready > 0 ? read(readEnd.get(), buffer, sizeof buffer) : 0;
        if (count <= 0) {
            kill(pid_, SIGKILL);
            waitForChild(pid_, std::chrono::milliseconds(0));
            throw std::runtime_error("Xvfb did not report a display number; run Xvfb -displayfd 1 by hand to see why");
        }
        number.append(buffer, static_cast<std::size_t>(count));
    }
    displayName_ = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer()
{
    kill(pid_, SIGTERM);
    waitForChild(pid_, std::chrono::seconds(10));
}

XvfbServer::ClientResult XvfbServer::runClient(const std::vector<std::string>& arguments, const std::string& input,
                                               std::chrono::milliseconds limit) const
{
    return runProcess(arguments, {input, {{"DISPLAY", displayName_}}, limit});
}

bool XvfbServer::movePointerTo(int x, int y) const
{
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
        return std::atoi(info.output.c_str() + at + label.size());
    };
    const std::optional<int> left = absolute("Absolute upper-left X:");
    const std::optional<int> top = absolute("Absolute upper-left Y:");
    return info.exitCode == 0 && left && top && movePointerTo(*left + x, *top + y);
}

} // namespace tavlo::testing
