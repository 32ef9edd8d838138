// Spawning a program with memory files for its standard streams and waiting for it with a limit.
#include "TestSupport/RunProcess.h"

#include "Platform/Files/FileDescriptor.h"
#include "TestSupport/SystemError.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

extern char** environ;

namespace tavlo::testing {
namespace {

// Close-on-exec keeps the original descriptor out of the program; the copies that dup2 makes on 0,
// 1 and 2 lack the flag and stay open there.
int memoryFile(const char* name)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(systemError("Cannot create a memory file for a test program"));
    return fd;
}

std::string contentsOf(int fd)
{
    // The program wrote through a duplicate that shares this descriptor's offset, so reading would
    // otherwise begin where its writing ended.
    lseek(fd, 0, SEEK_SET);
    const std::optional<std::vector<std::uint8_t>> bytes = readAll(fd, std::size_t{1} << 30);
    if (!bytes)
        throw std::runtime_error(systemError("Cannot read a test program's output"));
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& additions)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        // "HOME=/root" yields "HOME"; an entry without an equals sign yields the whole entry,
        // since find then returns npos.
        const std::string_view name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [addedName, value] : additions)
            replaced = replaced || addedName == name;
        if (!replaced)
            environment.emplace_back(entry);
    }
    for (const auto& [name, value] : additions)
        environment.push_back(name + "=" + value);
    return environment;
}

std::vector<char*> nullTerminated(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

int waitForChild(pid_t pid, std::chrono::milliseconds limit)
{
    // A pidfd becomes readable when its process ends, which lets poll wait for this one child with
    // a timeout.
    const FileDescriptor pidDescriptor(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (pidDescriptor.get() >= 0) {
        pollfd entry{pidDescriptor.get(), POLLIN, 0};
        int ready;
        do {
            ready = poll(&entry, 1, static_cast<int>(limit.count()));
        } while (ready < 0 && errno == EINTR);
        // Zero from poll means the limit passed with the child still running. The waitpid below
        // follows the kill as it follows a normal end, so the child is reaped and leaves no
        // zombie.
        if (ready == 0)
            kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    // exit(3) gives 3; a child ended by SIGKILL has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The arguments must hold at least the program's name, since front() is what gets looked up.
ProcessResult runProcess(const std::vector<std::string>& arguments, const ProcessOptions& options)
{
    const FileDescriptor input(memoryFile("test-program-input"));
    const FileDescriptor output(memoryFile("test-program-output"));
    const FileDescriptor errorOutput(memoryFile("test-program-errors"));
    if (!writeAll(input.get(), options.input))
        throw std::runtime_error(systemError("Cannot write a test program's input"));
    // Writing left the offset at the end, and the program shares that offset: without the rewind
    // it would meet end of file at once.
    lseek(input.get(), 0, SEEK_SET);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorOutput.get(), STDERR_FILENO);
    // Named rather than passed as a temporary, because environmentList points into its strings
    // until the spawn.
    const std::vector<std::string> environment = environmentWith(options.environment);
    const std::vector<char*> argumentList = nullTerminated(arguments);
    const std::vector<char*> environmentList = nullTerminated(environment);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, arguments.front().c_str(), &actions, nullptr, argumentList.data(), environmentList.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawnp returns its error number rather than reporting it through errno, which is
        // where systemError looks.
        errno = spawned;
        throw std::runtime_error(systemError("Cannot start " + arguments.front()));
    }

    ProcessResult result;
    result.exitCode = waitForChild(pid, options.limit);
    result.output = contentsOf(output.get());
    result.errorOutput = contentsOf(errorOutput.get());
    return result;
}

std::string standardOutputOf(const std::vector<std::string>& arguments)
{
    ProcessResult result = runProcess(arguments);
    if (result.exitCode != 0)
        throw std::runtime_error(arguments.front() + " failed: " + result.output + result.errorOutput);
    // A member of a local is not moved implicitly on return; without std::move the output would be
    // copied.
    return std::move(result.output);
}

} // namespace tavlo::testing
