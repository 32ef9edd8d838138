/*
 * Starts a program with its output sent to files and sees to its end. The constructor spawns it,
 * waitForExit() or the destructor ends the run, and the flag they share keeps the destructor from
 * touching a process already dealt with. terminateAndWait() serves processes that cannot be waited
 * for as children.
 */
#include "AppSession/AppProcess.h"

#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace tavlo::testing {

namespace {

// The options of a sanitizer's colon-separated list, but those whose name is given.
std::string withoutOptions(const std::string& options, std::initializer_list<std::string_view> names)
{
    std::string kept;
    std::istringstream entries(options);
    for (std::string entry; std::getline(entries, entry, ':');) {
        const std::string_view name = std::string_view(entry).substr(0, entry.find('='));
        // The whole name must match: dropping "suppressions" from
        // "print_suppressions=0:suppressions=a" leaves "print_suppressions=0". Empty entries go
        // too.
        if (entry.empty() || std::find(names.begin(), names.end(), name) != names.end())
            continue;
        kept += (kept.empty() ? "" : ":") + entry;
    }
    return kept;
}

std::string contents(const std::filesystem::path& file)
{
    std::ifstream input(file);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

} // namespace

// Whichever suite starts it, a program draws with Qt: its leak check leaves the allocations of Qt,
// fontconfig and the codecs to them, as a drawing suite's own does, beside the run's other leak
// options.
void AppProcess::passSanitizerSettings(Environment& environment)
{
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(name))
            environment[name] = value;
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    const std::string others = withoutOptions(leakOptions ? leakOptions : "", {"suppressions"});
    environment["LSAN_OPTIONS"] =
        (others.empty() ? "" : others + ":") + "suppressions=" + (sourceTree() / "tests/UITestSupport/LeakSuppressions.txt").string();
}

AppProcess::AppProcess(const std::string& program, const std::vector<std::string>& arguments, const Environment& environment,
                       const std::filesystem::path& logFolder)
{
    // Counted over the whole test program, so two runs sharing a log folder write app-1 and app-2
    // instead of truncating each other's files.
    static int runs = 0;
    ++runs;
    outputFile_ = logFolder / ("app-" + std::to_string(runs) + ".out");
    errorFile_ = logFolder / ("app-" + std::to_string(runs) + ".err");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp;
    for (const auto& [name, value] : environment)
        envp.push_back(name + "=" + value);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // The child would otherwise inherit this thread's blocked signals, and a blocked SIGTERM would
    // stay pending in it.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, &attributes, nullTerminated(argv).data(), nullTerminated(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error rather than setting errno. Throwing here skips the destructor,
    // so kill() is not given a pid_ of -1, which would address every process it may signal.
    if (failed != 0)
        throw std::runtime_error("cannot start " + program);
}

AppProcess::~AppProcess()
{
    if (!ended_) {
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be caught, so the wait comes to an end; it also collects the child,
        // leaving no zombie.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

void AppProcess::signal(int number) const
{
    ::kill(pid_, number);
}

std::optional<int> AppProcess::waitForExit(std::chrono::milliseconds limit)
{
    const int code = waitForChild(pid_, limit);
    // Set whatever the outcome, so the destructor does not signal a number that may by then belong
    // to another process.
    ended_ = true;
    if (code < 0)
        return std::nullopt;
    return code;
}

std::string AppProcess::errorOutput() const
{
    return contents(errorFile_);
}

std::string AppProcess::output() const
{
    return contents(outputFile_);
}

bool terminateAndWait(pid_t pid)
{
    // Opened before the signal, so the descriptor stays with this process even if its number is
    // reused after it ends.
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    // ESRCH means the process is already gone, which counts as success; other errors do not.
    if (descriptor < 0)
        return errno == ESRCH;
    ::kill(pid, SIGTERM);
    pollfd ended{descriptor, POLLIN, 0};
    const int ready = ::poll(&ended, 1, 30'000);
    ::close(descriptor);
    // The descriptor becomes readable when the process ends; a timeout gives 0 and an error -1,
    // both reported as false.
    return ready == 1;
}

} // namespace tavlo::testing
