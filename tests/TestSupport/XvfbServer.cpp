#include "TestSupport/XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tavlo::testing {

namespace {

// Closes a descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::vector<char*> argumentPointers(const std::vector<std::string>& arguments)
{
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Waits for a child with a time limit; kills it when the limit passes. Returns its exit code,
// or -1 when it was killed or did not exit normally.
int waitForChild(pid_t pid, std::chrono::milliseconds limit)
{
    Descriptor pidDescriptor(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (pidDescriptor.get() >= 0) {
        pollfd entry{pidDescriptor.get(), POLLIN, 0};
        int ready;
        do {
            ready = poll(&entry, 1, static_cast<int>(limit.count()));
        } while (ready < 0 && errno == EINTR);
        if (ready == 0)
            kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int memoryFile(const char* name)
{
    int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(systemError("Cannot create a memory file for a test client"));
    return fd;
}

} // namespace

XvfbServer::XvfbServer()
{
    int readyPipe[2];
    if (pipe2(readyPipe, O_CLOEXEC) != 0)
        throw std::runtime_error(systemError("Cannot create the pipe Xvfb reports its display on"));
    Descriptor readEnd(readyPipe[0]);
    Descriptor writeEnd(readyPipe[1]);

    // The child gets the write end as descriptor 3, without close-on-exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 3);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::vector<std::string> arguments{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24",
                                             "-nolisten", "tcp", "-noreset"};
    std::vector<char*> pointers = argumentPointers(arguments);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        errno = spawned;
        throw std::runtime_error(systemError("Cannot start Xvfb (install the Debian package xvfb)"));
    }
    writeEnd.reset();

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
    Descriptor inputFile(memoryFile("client-input"));
    Descriptor outputFile(memoryFile("client-output"));
    if (!input.empty() && write(inputFile.get(), input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error(systemError("Cannot write a test client's input"));
    lseek(inputFile.get(), 0, SEEK_SET);

    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0)
            environment.emplace_back(*variable);
    }
    environment.push_back("DISPLAY=" + displayName_);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputFile.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFile.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argumentList = argumentPointers(arguments);
    std::vector<char*> environmentList = argumentPointers(environment);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, arguments.front().c_str(), &actions, nullptr, argumentList.data(),
                                     environmentList.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        errno = spawned;
        throw std::runtime_error(systemError("Cannot start " + arguments.front()));
    }

    ClientResult result;
    result.exitCode = waitForChild(pid, limit);
    lseek(outputFile.get(), 0, SEEK_SET);
    char buffer[65536];
    ssize_t count;
    while ((count = read(outputFile.get(), buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(count));
    return result;
}

} // namespace tavlo::testing
