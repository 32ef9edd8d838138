#include "Platform/Process/ChildProcess.h"

#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace tavlo {
namespace {

// posix_spawn's attributes and file actions, released however the start ends.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawnattr_t* attributes() { return &attributes_; }
    posix_spawn_file_actions_t* actions() { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

// A child starts with default signal handling and nothing blocked, whatever this process has set
// up for itself, in a group of its own or, when it is to outlive us, a session of its own.
enum class Grouping { processGroup, session };

void configure(SpawnSetup& setup, Grouping grouping, const std::filesystem::path& workingFolder, int channel)
{
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(setup.attributes(), &none);
    posix_spawnattr_setsigdefault(setup.attributes(), &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (grouping == Grouping::session) {
        flags |= POSIX_SPAWN_SETSID;
    } else {
        posix_spawnattr_setpgroup(setup.attributes(), 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(setup.attributes(), flags);
    if (channel >= 0)
        posix_spawn_file_actions_adddup2(setup.actions(), channel, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(setup.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(setup.actions(), stream, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(setup.actions(), STDERR_FILENO + 1);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(setup.actions(), workingFolder.c_str());
}

pid_t spawn(const std::vector<std::string>& arguments, Grouping grouping, const std::filesystem::path& workingFolder, int channel = -1)
{
    if (arguments.empty() || arguments.front().empty())
        throw ChildProcessError("No program was named to run.");
    SpawnSetup setup;
    configure(setup, grouping, workingFolder, channel);
    std::vector<char*> argumentList;
    for (const std::string& argument : arguments)
        argumentList.push_back(const_cast<char*>(argument.c_str()));
    argumentList.push_back(nullptr);

    pid_t child = -1;
    const int failure = posix_spawnp(&child, arguments.front().c_str(), setup.actions(), setup.attributes(), argumentList.data(), environ);
    if (failure != 0)
        throw ChildProcessError("Cannot start " + arguments.front() + ": " + std::strerror(failure));
    return child;
}

FileDescriptor processDescriptor(pid_t child)
{
    return FileDescriptor(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
}

// Waits until the child ends or the limit passes; true when it ended in time. A child that cannot
// be watched (no descriptor left for it) counts as out of time, so it is killed, not waited for.
bool endsWithin(const FileDescriptor& process, std::chrono::milliseconds limit)
{
    if (!process.isOpen())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{process.get(), POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true;
    }
}

// Kills the child's group at its limit (and whatever it left behind when it ended by itself) and
// reaps it. The child is not reaped before, so its group cannot have been taken by another process.
ChildProcess::Outcome killAndReap(pid_t child, bool inTime)
{
    kill(-child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!inTime)
        return ChildProcess::Outcome{ChildProcess::Outcome::Ending::timedOut, -1};
    if (WIFEXITED(status))
        return ChildProcess::Outcome{ChildProcess::Outcome::Ending::exited, WEXITSTATUS(status)};
    return ChildProcess::Outcome{ChildProcess::Outcome::Ending::signalled, WTERMSIG(status)};
}

} // namespace

ChildProcess::Outcome ChildProcess::run(const std::vector<std::string>& arguments, const Options& options)
{
    const pid_t child = spawn(arguments, Grouping::processGroup, options.workingFolder);
    return killAndReap(child, endsWithin(processDescriptor(child), options.limit));
}

ChildProcess::Serving ChildProcess::startServing(const std::vector<std::string>& arguments, int channel)
{
    const pid_t child = spawn(arguments, Grouping::processGroup, {}, channel);
    return Serving(child, processDescriptor(child));
}

void ChildProcess::Serving::kill() const
{
    if (process_.isOpen())
        syscall(SYS_pidfd_send_signal, process_.get(), SIGKILL, nullptr, 0);
}

ChildProcess::Outcome ChildProcess::Serving::waitForEnd(std::chrono::milliseconds limit)
{
    const bool inTime = endsWithin(process_, limit);
    Outcome outcome = killAndReap(pid_, true);
    if (!inTime)
        outcome.ending = Outcome::Ending::timedOut;
    return outcome;
}

pid_t ChildProcess::startDetached(const std::vector<std::string>& arguments)
{
    return spawn(arguments, Grouping::session, {});
}

bool ChildProcess::isInstalled(const std::string& program)
{
    const auto isExecutable = [](const std::filesystem::path& file) {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
    };
    if (program.empty())
        return false;
    if (program.find('/') != std::string::npos)
        return isExecutable(program);
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && isExecutable(std::filesystem::path(folder) / program))
            return true;
    }
    return false;
}

} // namespace tavlo
